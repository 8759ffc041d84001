// Peak resident memory of the game in a window while its solution plays a level, each theme's
// art loaded as the level draws it (target: at most 120 MiB; level 10 was 172 MB). The game
// prints the peak itself at exit (--stats); this program starts it and reads that line. It needs
// a display: run it under `xvfb-run -a bench_memory` where there is none.
//   BM_WindowedLevelPeakMemory/N   counter "peak MiB"; "headless MiB" is the same run without
//                                  a window, for comparison
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// MiB from the line "... peak memory 123.4 MiB", or -1.
double PeakMiB(const std::string& output) {
    const std::string key = "peak memory ";
    const size_t at = output.rfind(key);
    if (at == std::string::npos) return -1;
    return std::atof(output.c_str() + at + key.size());
}

std::string Run(const std::string& args) {
    std::string output;
    if (FILE* p = popen((std::string(EF_GAME_EXE) + " " + args + " 2>&1").c_str(), "r")) {
        std::array<char, 4096> buf{};
        while (size_t n = fread(buf.data(), 1, buf.size(), p)) output.append(buf.data(), n);
        pclose(p);
    }
    return output;
}

void BM_WindowedLevelPeakMemory(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no display: run under xvfb-run");
        return;
    }
    const int level = int(state.range(0));
    char solution[64];
    std::snprintf(solution, sizeof solution, "/levels/level_%03d.solution.json", level);
    const auto save =
        std::filesystem::temp_directory_path() / ("ef-bench-memory-" + std::to_string(::getpid()));
    const std::string common = "--level " + std::to_string(level) + " --solution " +
                               std::string(EF_BENCH_CONTENT_DIR) + solution + " --stats";
    double peak = 0, headless = 0;
    for (auto _ : state) {
        std::filesystem::remove_all(save);
        const std::string windowed = Run(common + " --save-dir " + save.string());
        peak = PeakMiB(windowed);
        std::filesystem::remove_all(save);
        headless = PeakMiB(Run("--headless " + common + " --save-dir " + save.string()));
        if (peak < 0 || headless < 0) {
            state.SkipWithError(("the game printed no peak: " + windowed).c_str());
            break;
        }
    }
    std::filesystem::remove_all(save);
    state.counters["peak MiB"] = peak;
    state.counters["headless MiB"] = headless;
}
BENCHMARK(BM_WindowedLevelPeakMemory)
    ->DenseRange(1, 10, 3)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
