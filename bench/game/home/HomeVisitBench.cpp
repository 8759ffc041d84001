// One visit of the home screen, as the game makes it after a level: the home scene built from
// its canvas prefab (the level list's 150 tiles included) and the entry sequence up to the
// plain layout, 0.2 s of game time later (target: under 50 ms). Headless, nothing drawn.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/Log.hpp"
#include "engine/platform/Paths.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/store/Prefs.hpp"
#include "engine/store/SettingsStore.hpp"
#include "engine/tween/TweenSystem.hpp"
#include "engine/ui/UiSystem.hpp"
#include "game/GameScenes.hpp"
#include "game/GameStart.hpp"
#include "game/core/GameConfig.hpp"
#include "game/core/MainMenuFlags.hpp"

namespace {

void BM_HomeVisit(benchmark::State& state) {
    ef::log::SetConsoleEnabled(false);
    ef::paths::SetContentRoot(EF_BENCH_CONTENT_DIR);
    auto store = ef::SettingsStore::OpenInMemory();
    ef::Prefs::Install(store.get());
    ef::game::InstallGame();
    auto rt = std::make_unique<ef::Runtime>();
    ef::TweenSystem tweens;
    rt->AddSystem(&tweens, ef::TweenSystem::kOrder);
    ef::ui::UiSystem ui{*rt};
    ef::game::RegisterGameScenes(rt->scenes());
    ef::game::GameConfig::SetLevelUnlocked(11);
    const int frames = 13;  // 0.2 s and a frame at 60 frames per second
    for (auto _ : state) {
        ef::game::GameConfig::SetCurrentLevel(12);
        ef::game::MainMenuFlags::isWin = true;
        ef::game::MainMenuFlags::outcomeConsumed = false;
        ef::game::MainMenuFlags::collectedWinGold = 40;
        if (!rt->scenes().LoadSceneImmediate(ef::game::kHomeSceneIndex)) {
            state.SkipWithError("the home scene did not load");
            break;
        }
        rt->RunFrames(frames);
    }
    rt->scenes().UnloadAll();
    rt->RemoveSystem(&tweens);
    ef::game::ResetGameStatics();
    ef::Prefs::Install(nullptr);
}
BENCHMARK(BM_HomeVisit)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
