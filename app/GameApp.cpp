#include "app/GameApp.hpp"

#include <csignal>
#include <cstdio>

#include "engine/core/Log.hpp"
#include "engine/platform/Paths.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/store/Prefs.hpp"
#include "engine/store/SettingsStore.hpp"
#include "game/GameScenes.hpp"

namespace ef::app {
namespace {

volatile std::sig_atomic_t gStopRequested = 0;
void OnSignal(int) { gStopRequested = 1; }

// Without --frames a headless run simulates this long, enough for the splash to reach the
// first level and for that level to start.
constexpr int kDefaultHeadlessFrames = 600;  // 10 s at 60 frames per second

std::unique_ptr<SettingsStore> OpenStore() {
    Status folder = paths::PrepareSaveFolder();
    if (!folder) {
        log::Errorf("Progress cannot be saved: {}. Playing with a temporary store; pass --save-dir DIR to choose "
                    "a writable folder.",
                    folder.error());
        return SettingsStore::OpenInMemory();
    }
    const auto file = paths::SaveFolder() / "settings.db";
    auto store = SettingsStore::Open(file);
    if (!store) {
        log::Errorf("Progress cannot be saved: {}. Playing with a temporary store.", store.error());
        return SettingsStore::OpenInMemory();
    }
    log::Infof("Settings store: {}", file.string());
    return store.take();
}

int RunHeadless(Runtime& rt, const Options& options) {
    const int frames = options.frames.value_or(kDefaultHeadlessFrames);
    for (int i = 0; i < frames && !rt.quitRequested() && !gStopRequested; ++i) rt.Frame(rt.headlessFrameTime());
    return 0;
}

}  // namespace

int RunGame(const Options& options) {
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    if (!options.saveDir.empty()) paths::SetSaveFolder(options.saveDir);
    if (!options.contentDir.empty()) paths::SetContentRoot(options.contentDir);

    if (!options.headless) {
        std::fprintf(stderr,
                     "emberfrost: no display is available (the window needs a desktop session); "
                     "run with --headless to play without a window.\n");
        return 1;
    }

    std::unique_ptr<SettingsStore> store = OpenStore();
    Prefs::Install(store.get());

    int code = 0;
    {
        Runtime rt;
        game::RegisterGameScenes(rt.scenes());
        Status first = rt.scenes().LoadSceneImmediate(0);
        if (!first) {
            log::Errorf("The splash scene could not be loaded: {}", first.error());
            code = 1;
        } else {
            code = RunHeadless(rt, options);
        }
    }
    Prefs::Install(nullptr);
    return code;
}

}  // namespace ef::app
