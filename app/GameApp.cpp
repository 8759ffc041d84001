#include "app/GameApp.hpp"

#include <chrono>
#include <csignal>
#include <thread>
#include <cstdio>

#include "engine/core/Log.hpp"
#include "engine/platform/Paths.hpp"
#include "engine/render/Display.hpp"
#include "engine/render/DrawList.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/store/Prefs.hpp"
#include "engine/store/SettingsStore.hpp"
#include "game/GameScenes.hpp"
#include "game/core/TransitionMask.hpp"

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

// The scene fade's mask, drawn over everything else.
void DrawTransitionMasks(DrawList& dl) {
    SceneManager* sm = SceneManager::Instance();
    if (!sm) return;
    for (game::TransitionMask* m : sm->FindObjectsOfType<game::TransitionMask>()) {
        const float a = m->coverAlpha();
        if (a > 0) dl.DrawRect({0, 0, dl.width(), dl.height()}, Color{0.02f, 0.02f, 0.05f, a});
    }
}

constexpr std::chrono::microseconds kMinWindowFrame{8333};

int RunWindowed(Runtime& rt, const Options& options, Display& display) {
    auto clock = std::chrono::steady_clock::now();
    int frame = 0;
    while (!rt.quitRequested() && !gStopRequested) {
        if (options.frames && frame >= *options.frames) break;
        const auto now = std::chrono::steady_clock::now();
        const double elapsed = std::chrono::duration<double>(now - clock).count();
        clock = now;
        rt.Frame(elapsed);
        ++frame;
        // Without vsync (some virtual displays) cap the window at about 120 frames per second;
        // game timing never depends on this, it only spares the processor.
        const auto spent = std::chrono::steady_clock::now() - now;
        if (spent < kMinWindowFrame) std::this_thread::sleep_for(kMinWindowFrame - spent);
    }
    (void)display;
    return 0;
}

}  // namespace

int RunGame(const Options& options) {
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    if (!options.saveDir.empty()) paths::SetSaveFolder(options.saveDir);
    if (!options.contentDir.empty()) paths::SetContentRoot(options.contentDir);

    std::string why;
    if (!options.headless && !Display::Available(&why)) {
        std::fprintf(stderr,
                     "emberfrost: no display is available (%s); run with --headless to play without a window.\n",
                     why.c_str());
        return 1;
    }

    std::unique_ptr<SettingsStore> store = OpenStore();
    Prefs::Install(store.get());

    int code = 0;
    {
        Runtime rt;
        std::unique_ptr<Display> display;
        std::unique_ptr<RenderSystem> render;
        if (!options.headless) {
            auto opened = Display::Open();
            if (!opened) {
                std::fprintf(stderr, "emberfrost: the window could not be opened: %s\n", opened.error().c_str());
                Prefs::Install(nullptr);
                return 1;
            }
            display = opened.take();
            rt.AddSystem(display.get(), Display::kSystemOrder);
            auto r = RenderSystem::CreateForDisplay(*display);
            if (!r) {
                std::fprintf(stderr, "emberfrost: drawing is not available: %s\n", r.error().c_str());
                Prefs::Install(nullptr);
                return 1;
            }
            render = r.take();
            rt.AddSystem(render.get(), RenderSystem::kSystemOrder);
            render->AddOverlayPass(DrawTransitionMasks, 1 << 20);
        }
        game::RegisterGameScenes(rt.scenes());
        Status first = rt.scenes().LoadSceneImmediate(0);
        if (!first) {
            log::Errorf("The splash scene could not be loaded: {}", first.error());
            code = 1;
        } else {
            code = display ? RunWindowed(rt, options, *display) : RunHeadless(rt, options);
        }
    }
    Prefs::Install(nullptr);
    return code;
}

}  // namespace ef::app
