// From starting the game's executable to its first frame drawn in a window, the splash's own
// waits excluded, and to the home screen's first frame with a fresh store (targets: under
// 300 ms). The game says when it drew its first frame; this
// program starts it again and again and reads that line. It needs a display: run it under
// `xvfb-run -a bench_startup` where there is none.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// Milliseconds from the line "First frame drawn 123.4 ms after start", or -1.
double FirstFrameMs(const std::string& output) {
    const std::string key = "First frame drawn ";
    const size_t at = output.find(key);
    if (at == std::string::npos) return -1;
    return std::atof(output.c_str() + at + key.size());
}

// `flags` choose the first scene: none for the splash, --home for the home screen.
void StartToFirstFrame(benchmark::State& state, const std::string& flags) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no display: run under xvfb-run");
        return;
    }
    const auto save =
        std::filesystem::temp_directory_path() / ("ef-bench-startup-" + std::to_string(::getpid()));
    const std::string cmd = std::string(EF_GAME_EXE) + " " + flags + " --frames 2 --save-dir " +
                            save.string() + " 2>&1";
    for (auto _ : state) {
        std::filesystem::remove_all(save);  // a fresh store every time
        std::string output;
        if (FILE* p = popen(cmd.c_str(), "r")) {
            std::array<char, 4096> buf{};
            while (size_t n = fread(buf.data(), 1, buf.size(), p)) output.append(buf.data(), n);
            pclose(p);
        }
        const double ms = FirstFrameMs(output);
        if (ms < 0) {
            state.SkipWithError("the game drew no frame");
            break;
        }
        state.SetIterationTime(ms / 1000.0);
    }
    std::filesystem::remove_all(save);
}
void BM_StartToFirstWindowFrame(benchmark::State& state) {
    StartToFirstFrame(state, "");
}
// The home screen's first frame (target: under 300 ms).
void BM_StartToFirstHomeFrame(benchmark::State& state) {
    StartToFirstFrame(state, "--home");
}
BENCHMARK(BM_StartToFirstWindowFrame)
    ->UseManualTime()
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartToFirstHomeFrame)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
