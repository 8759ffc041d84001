// Headless play of every shipped level by its solution, through the game itself (the same run
// as `emberfrost --headless --level N --solution FILE`):
//   BM_PlayLevel/N   frames of game time simulated per second of real time, start-up included
//                    (target: at least 5,000 on one core for every level)
//   BM_StartLevel/N  start the game straight into level N and draw nothing: store, services,
//                    the level's scene built from its map, one frame (target: under 20 ms)
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "app/GameApp.hpp"
#include "app/Options.hpp"
#include "engine/core/Log.hpp"
#include "engine/platform/Paths.hpp"
#include "game/level/SolutionPlayer.hpp"

namespace {

namespace fs = std::filesystem;

fs::path LevelFile(int level, const char* suffix) {
    char name[64];
    std::snprintf(name, sizeof name, "levels/level_%03d%s", level, suffix);
    return fs::path(EF_BENCH_CONTENT_DIR) / name;
}

fs::path SaveDir(int level) {
    return fs::temp_directory_path() /
           ("ef-bench-level-" + std::to_string(::getpid()) + "-" + std::to_string(level));
}

ef::app::Options LevelOptions(int level) {
    ef::app::Options o;
    o.headless = true;
    o.level = level;
    o.saveDir = SaveDir(level).string();
    o.contentDir = EF_BENCH_CONTENT_DIR;
    o.printSolutionOutcome = false;
    return o;
}

void BM_PlayLevel(benchmark::State& state) {
    const int level = int(state.range(0));
    ef::app::Options o = LevelOptions(level);
    o.solution = LevelFile(level, ".solution.json").string();
    int64_t frames = 0;
    bool allWon = true;
    for (auto _ : state) {
        fs::remove_all(o.saveDir);  // every run a new player, as the level checker does
        ef::game::SolutionOutcome outcome;
        allWon = ef::app::RunGame(o, &outcome) == 0 && allWon;
        frames += outcome.frames;
    }
    fs::remove_all(o.saveDir);
    state.counters["game frames/s"] =
        benchmark::Counter(double(frames), benchmark::Counter::kIsRate);
    state.counters["frames/run"] = double(frames) / double(state.iterations());
    if (!allWon) state.SkipWithError("the solution did not win");
}

void BM_StartLevel(benchmark::State& state) {
    const int level = int(state.range(0));
    ef::app::Options o = LevelOptions(level);
    o.frames = 1;
    for (auto _ : state) ef::app::RunGame(o);
    fs::remove_all(o.saveDir);
}

void Levels(benchmark::internal::Benchmark* b) {
    for (int level = 1; level <= 150; ++level)
        if (fs::exists(LevelFile(level, ".tmj")) && fs::exists(LevelFile(level, ".solution.json")))
            b->Arg(level);
}

BENCHMARK(BM_PlayLevel)->Apply(Levels)->Unit(benchmark::kMillisecond)->MinTime(0.5);
BENCHMARK(BM_StartLevel)->Apply(Levels)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    ef::log::SetConsoleEnabled(false);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
