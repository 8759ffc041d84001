#include "app/GameApp.hpp"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <optional>
#include <thread>
#include <vector>

#include "app/SdlInputBridge.hpp"
#include "engine/anim/AnimationSystem.hpp"
#include "engine/audio/AudioOutput.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/core/Log.hpp"
#include "engine/input/Input.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/physics/LayerMask.hpp"
#include "engine/physics/PhysicsSystem.hpp"
#include "engine/platform/Paths.hpp"
#include "engine/platform/ProcessMemory.hpp"
#include "engine/render/Display.hpp"
#include "engine/render/DrawList.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/runtime/FramePacer.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/skeleton/SkeletonSystem.hpp"
#include "engine/store/Prefs.hpp"
#include "engine/store/SettingsStore.hpp"
#include "engine/store/StoreLock.hpp"
#include "engine/time/Time.hpp"
#include "engine/tween/TweenSystem.hpp"
#include "engine/ui/DrawListPainter.hpp"
#include "engine/ui/UiSystem.hpp"
#include "game/GameScenes.hpp"
#include "game/GameStart.hpp"
#include "game/core/GameConfig.hpp"
#include "game/core/GameTime.hpp"
#include "game/core/MainMenuFlags.hpp"
#include "game/core/SceneMgr.hpp"
#include "game/core/TransitionMask.hpp"
#include "game/level/LevelSceneLoader.hpp"
#include "game/level/LevelSolution.hpp"
#include "game/level/SolutionPlayer.hpp"
#include "game/localization/LanguageManager.hpp"
#include "game/services/API.hpp"
#include "game/services/AnalyticsService.hpp"
#include "game/services/AppOpenAdManager.hpp"
#include "game/services/MoreGamesManager.hpp"
#include "game/services/PromoManager.hpp"
#include "game/services/ServicesSystem.hpp"

namespace ef::app {
namespace {

volatile std::sig_atomic_t gStopRequested = 0;
void OnSignal(int) {
    gStopRequested = 1;
}

// Without --frames a headless run simulates this long, enough for the splash to reach the
// first level and for that level to start.
constexpr int kDefaultHeadlessFrames = 600;  // 10 s at 60 frames per second
// Without vsync (some virtual displays) the window is capped near 120 frames per second; game
// timing never depends on this, it only spares the processor.
constexpr std::chrono::microseconds kMinWindowFrame{8333};
// A solution that has not won within this many frames (5 minutes of play) has failed.
constexpr int kSolutionFrameLimit = 18000;
constexpr std::chrono::seconds kWatchedSolutionLinger{3};

// Taken while the program's statics are made, just before main: how long a player waits for
// the window to show something is measured from here.
const std::chrono::steady_clock::time_point kProcessStart = std::chrono::steady_clock::now();
// The fade's mask draws over the interface.
constexpr int kFadeOverlayOrder = 1 << 20;

// The store of this run, and the lock that keeps a second copy of the game off it.
struct OpenedStore {
    std::unique_ptr<StoreLock> lock;
    std::unique_ptr<SettingsStore> store;
};

// Whatever goes wrong, the game plays: with a temporary store and a notice saying why.
OpenedStore OpenStore() {
    OpenedStore opened;
    auto temporary = [&](const std::filesystem::path& file, const std::string& why) {
        opened.store = SettingsStore::OpenInMemory();
        opened.store->AddNotice({StoreNotice::Kind::Temporary, file, {}, why});
    };
    Status folder = paths::PrepareSaveFolder();
    const auto file = paths::SaveFolder() / "settings.db";
    if (!folder) {
        log::Errorf(
            "Progress cannot be saved: {}. Playing with a temporary store; pass --save-dir DIR to "
            "choose a writable folder.",
            folder.error());
        temporary(file, folder.error());
        return opened;
    }
    opened.lock = StoreLock::TryAcquire(file);
    if (opened.lock->outcome() == StoreLock::Outcome::TakenByPeer) {
        log::Errorf(
            "Progress cannot be saved: another copy of the game is using the save folder {}. "
            "Playing with a temporary store; close the other copy, or pass --save-dir DIR.",
            paths::SaveFolder().string());
        temporary(file, opened.lock->detail());
        return opened;
    }
    auto store = SettingsStore::Open(file);
    if (!store) {
        log::Errorf("Progress cannot be saved: {}. Playing with a temporary store.", store.error());
        temporary(file, store.error());
        return opened;
    }
    log::Infof("Settings store: {}", file.string());
    opened.store = store.take();
    return opened;
}

void DrawTransitionMasks(DrawList& dl) {
    SceneManager* sm = SceneManager::Instance();
    if (!sm) return;
    for (game::TransitionMask* m : sm->FindObjectsOfType<game::TransitionMask>()) {
        const float a = m->coverAlpha();
        if (a > 0) dl.DrawRect({0, 0, dl.width(), dl.height()}, Color{0.02f, 0.02f, 0.05f, a});
    }
}

// Where the display's frames come from: the steady clock in a window, or a fake display of a
// fixed rate (tests of the pacing), whose every frame lasts exactly 1/rate seconds.
class DisplayClock {
  public:
    explicit DisplayClock(int fakeHz) : fakeHz_(fakeHz) {}
    // Seconds since the previous call (the first call: one display frame).
    double NextFrame() {
        if (fakeHz_ > 0) return 1.0 / fakeHz_;
        const auto now = std::chrono::steady_clock::now();
        const double elapsed =
            last_ ? std::chrono::duration<double>(now - *last_).count() : 1.0 / 60.0;
        last_ = now;
        return elapsed;
    }
    bool real() const { return fakeHz_ <= 0; }

  private:
    int fakeHz_;
    std::optional<std::chrono::steady_clock::time_point> last_;
};

// The --stats read-out: wall-clock cost of every frame's update and of every picture drawn.
struct FrameStats {
    std::vector<double> update, draw;  // seconds

    void Note(const FrameCost& cost, bool drew) {
        update.push_back(cost.updateSeconds);
        if (drew) draw.push_back(cost.drawSeconds);
    }
    void NoteRedraw(const FrameCost& cost) {
        if (cost.drawSeconds > 0) draw.push_back(cost.drawSeconds);
    }
    static double Percentile(std::vector<double> v, double p) {
        if (v.empty()) return 0;
        const size_t i = std::min(v.size() - 1, static_cast<size_t>(p * (v.size() - 1) + 0.5));
        std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(i), v.end());
        return v[i];
    }
    std::string Describe() const {
        constexpr double kMs = 1000.0;
        constexpr double kMiB = 1024.0 * 1024.0;
        char line[320];
        std::snprintf(line, sizeof line,
                      "stats: %zu frames, update p50 %.2f ms p99 %.2f ms; %zu pictures, draw p50 "
                      "%.2f ms p99 %.2f ms; peak memory %.1f MiB",
                      update.size(), Percentile(update, 0.5) * kMs, Percentile(update, 0.99) * kMs,
                      draw.size(), Percentile(draw, 0.5) * kMs, Percentile(draw, 0.99) * kMs,
                      static_cast<double>(platform::PeakResidentBytes()) / kMiB);
        return line;
    }
};

// Everything one run of the game owns, in the order it must be torn down (reverse).
struct GameHost {
    Runtime rt{game::GameRuntimeOptions()};
    // Torn down before the runtime it is registered with; it opens each frame, so web answers
    // reach the main thread before anything else runs.
    std::unique_ptr<game::ServicesSystem> services;
    std::unique_ptr<Display> display;
    std::unique_ptr<SdlInputBridge> inputBridge;
    InputSystem input{rt};
    ui::UiSystem ui{rt};
    TweenSystem tweens;
    AnimationSystem animation;
    SkeletonSystem skeletons;
    PhysicsSystem physics{rt};
    AudioSystem audio;
    std::unique_ptr<RenderSystem> render;
    ui::DrawListPainter painter;

    Status Start(const Options& options) {
        AudioOutput::Open(/*silent=*/options.headless);
        rt.AddSystem(&tweens, TweenSystem::kOrder);
        rt.AddSystem(&animation, AnimationSystem::kOrder);
        rt.AddSystem(&skeletons, SkeletonSystem::kOrder);
        rt.AddSystem(&audio, 300);
        // A missing layer table leaves the layers unnamed; the levels then say what they lack.
        if (Status layers = LayerMask::LoadNames(paths::Content("physics/layers.json").string());
            !layers)
            log::Errorf("{}", layers.error());
        if (!options.headless) {
            auto opened = Display::Open();
            if (!opened) return Fail("the window could not be opened: " + opened.error());
            display = opened.take();
            rt.AddSystem(display.get(), Display::kSystemOrder);
            inputBridge = std::make_unique<SdlInputBridge>(*display);
            auto r = RenderSystem::CreateForDisplay(*display);
            if (!r) return Fail("drawing is not available: " + r.error());
            render = r.take();
        } else if (!options.screenshot.empty()) {
            auto r = RenderSystem::CreateHeadless(1280, 720, /*software=*/true);
            if (!r) return Fail("the software surface is not available: " + r.error());
            render = r.take();
            Input::SetScreenSize({1280, 720});
        }
        if (render) {
            rt.AddSystem(render.get(), RenderSystem::kSystemOrder);
            ui::InstallUiOverlay(*render, ui, painter);
            render->AddOverlayPass(DrawTransitionMasks, kFadeOverlayOrder);
        }
        if (!options.screenshot.empty() && render) {
            screenshotFrame = options.frames.value_or(kDefaultHeadlessFrames);
            render->RequestScreenshot(options.screenshot, static_cast<uint64_t>(screenshotFrame));
        }
        game::InstallGame();
        if (Status wired =
                game::CheckGameAtStart(ComponentRegistry::Global(), paths::Content("prefabs"));
            !wired)
            return wired;
        services = std::make_unique<game::ServicesSystem>(rt);
        if (options.dev) game::API::SetDevelopmentHost(true);
        // What a previous run in this process (the level checker) may have left behind.
        game::SceneMgr::isLoading = false;
        game::MainMenuFlags::Reset();
        // The interface's language, also when the run starts in a level and skips the splash.
        game::LanguageManager::UseSystemLanguage();
        game::RegisterGameScenes(rt.scenes());
        bool startsOnSplash = false;
        if (options.level) {
            // Straight into the level, as the splash would have sent a player there.
            game::GameConfig::SetCurrentLevel(*options.level);
            if (!options.solution.empty()) {
                if (Status s = StartSolution(options, *options.level); !s) return s;
            }
            Status level = rt.scenes().LoadSceneImmediate(*options.level + 1);
            if (!level)
                return Fail("level " + std::to_string(*options.level) +
                            " could not be loaded: " + level.error());
        } else if (!options.map.empty()) {
            auto map = game::LevelSceneLoader::NamedMapPath(options.map);
            if (!map) return Fail(map.error());
            game::GameConfig::SetCurrentLevel(game::LevelSceneLoader::kNamedMapLevel);
            if (!options.solution.empty()) {
                if (Status s = StartSolution(options, game::LevelSceneLoader::kNamedMapLevel); !s)
                    return s;
            }
            const std::string scene = game::LevelSceneLoader::NamedMapScene(options.map);
            rt.scenes().RegisterNamed(scene, game::LevelSceneLoader::NamedMapBuilder(*map));
            if (Status built = rt.scenes().LoadSceneImmediate(scene); !built)
                return Fail("the map \"" + options.map +
                            "\" could not be loaded: " + built.error());
        } else if (!options.scene.empty()) {
            if (Status named = rt.scenes().LoadSceneImmediate(options.scene); !named)
                return Fail("the scene \"" + options.scene +
                            "\" could not be loaded: " + named.error());
        } else if (options.home) {
            // As the home button of a level leaves the game.
            game::MainMenuFlags::isHome = true;
            Status home = rt.scenes().LoadSceneImmediate(game::kHomeSceneIndex);
            if (!home) return Fail("the home scene could not be loaded: " + home.error());
        } else {
            startsOnSplash = true;
            Status first = rt.scenes().LoadSceneImmediate(0);
            if (!first) return Fail("the splash scene could not be loaded: " + first.error());
        }
        // The services facade starts with the first scene and stays for the whole run.
        GameObject* api = GameObject::Create("API");
        api->AddComponent<game::API>();
        api->AddComponent<game::MoreGamesManager>();
        api->AddComponent<game::PromoManager>();
        // The app-open ad belongs to the app's own start, on the splash; the developer's
        // entry points (a level, a scene, the home screen) go straight to their screen.
        if (startsOnSplash) api->AddComponent<game::AppOpenAdManager>();
        return {};
    }

    // Plays --solution's steps in the next load of `level`.
    Status StartSolution(const Options& options, int level) {
        auto solution = game::LevelSolution::Load(options.solution);
        if (!solution) return Fail(solution.error());
        run = std::make_shared<game::SolutionRun>();
        run->solution = options.solutionWithoutSwaps ? solution->WithoutSwaps() : solution.take();
        run->level = level;
        run->jumpDelay = options.solutionJumpDelay;
        run->kill = options.killAt;
        game::LevelSceneLoader::SetSolutionRun(run);
        return {};
    }

    ~GameHost() {
        // Scenes go first: their components still talk to the systems below.
        rt.scenes().UnloadAll();
        if (run) game::LevelSceneLoader::SetSolutionRun(nullptr);
        AudioOutput::Close();
    }

    std::shared_ptr<game::SolutionRun> run;
    int screenshotFrame = -1;
    FrameStats stats;

    // A run whose screenshot frame never came (a solution that ended sooner) still leaves its
    // picture: the last frame drawn.
    void FinishScreenshot() {
        if (!render || !render->screenshotsPending()) return;
        log::Infof("The run ended at frame {}, before the screenshot's frame {}; writing frame {}",
                   Time::FrameCount(), screenshotFrame, Time::FrameCount());
        render->TakePendingScreenshotsNow();
    }

    void RunHeadless(const Options& options) {
        const int frames =
            options.frames.value_or(run ? kSolutionFrameLimit : kDefaultHeadlessFrames);
        if (options.fakeDisplayHz > 0) {
            RunPaced(DisplayClock(options.fakeDisplayHz), frames);
            return;
        }
        for (int i = 0; i < frames && !rt.quitRequested() && !gStopRequested; ++i) {
            rt.Frame(rt.headlessFrameTime());
            stats.Note(rt.lastFrameCost(), render != nullptr);
            if (run && run->outcome.Finished()) break;
        }
        FinishScreenshot();
    }

    void RunWindowed(const Options& options) {
        RunPaced(DisplayClock(options.fakeDisplayHz), options.frames.value_or(-1));
    }

    // Frames of 1/60 s paced against the display: as many per picture as the display's time
    // holds (FramePacer), each the same frame a headless run makes, the last one drawn at the
    // picture's place between it and the frame before. `frameLimit` < 0: no limit.
    void RunPaced(DisplayClock clock, int frameLimit) {
        FramePacer pacer(game::kGameFrameSeconds, Time::MaximumDeltaTime());
        int frame = 0;
        // A watched solution stays on screen a little after the level ends, then the game
        // closes with the run's result; a paced headless run closes at once, as headless does.
        const bool linger = display != nullptr && clock.real();
        std::optional<std::chrono::steady_clock::time_point> closeAt;
        bool done = false;
        while (!done && !rt.quitRequested() && !gStopRequested) {
            const auto pictureStart = std::chrono::steady_clock::now();
            const int due = pacer.Advance(clock.NextFrame());
            for (int i = 0; i < due && !done; ++i) {
                const bool last = i == due - 1;
                const bool screenshotHere = frame + 1 == screenshotFrame;
                const bool limitHere = frameLimit >= 0 && frame + 1 >= frameLimit;
                const bool drawHere = render && (last || screenshotHere || limitHere);
                rt.Step(game::kGameFrameSeconds, drawHere,
                        last && !screenshotHere && !limitHere ? pacer.alpha() : 1.0f);
                stats.Note(rt.lastFrameCost(), drawHere);
                if (++frame == 1 && display)
                    log::Infof("First frame drawn {:.1f} ms after start",
                               std::chrono::duration<double, std::milli>(
                                   std::chrono::steady_clock::now() - kProcessStart)
                                   .count());
                if (limitHere || rt.quitRequested() || gStopRequested) done = true;
                if (run && run->outcome.Finished()) {
                    if (!linger) done = true;
                    if (!closeAt)
                        closeAt = std::chrono::steady_clock::now() + kWatchedSolutionLinger;
                }
            }
            if (due == 0 && render) {
                rt.Redraw(pacer.alpha());
                stats.NoteRedraw(rt.lastFrameCost());
            }
            if (closeAt && std::chrono::steady_clock::now() >= *closeAt) done = true;
            if (clock.real()) {
                const auto spent = std::chrono::steady_clock::now() - pictureStart;
                if (spent < kMinWindowFrame) std::this_thread::sleep_for(kMinWindowFrame - spent);
            }
        }
        FinishScreenshot();
    }
};

}  // namespace

int RunGame(const Options& options, game::SolutionOutcome* outcome) {
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    if (!options.saveDir.empty()) paths::SetSaveFolder(options.saveDir);
    if (!options.contentDir.empty()) paths::SetContentRoot(options.contentDir);

    if (options.analytics) {
        Status printed =
            game::AnalyticsService::PrintQueuedEvents(std::cout, options.analyticsPage);
        if (!printed) {
            std::fprintf(stderr, "emberfrost: %s\n", printed.error().c_str());
            return 1;
        }
        return 0;
    }

    std::string why;
    if (!options.headless && !Display::Available(&why)) {
        std::fprintf(stderr,
                     "emberfrost: no display is available (%s); run with --headless to play "
                     "without a window.\n",
                     why.c_str());
        return 1;
    }

    // A named map is a developer's map, not a level of the game: its run keeps the player's
    // progress out of it (the level flow would record it as a level won).
    OpenedStore opened;
    if (options.map.empty()) {
        opened = OpenStore();
    } else {
        opened.store = SettingsStore::OpenInMemory();
    }
    Prefs::Install(opened.store.get());
    int code = 0;
    {
        GameHost host;
        Status started = host.Start(options);
        if (!started) {
            std::fprintf(stderr, "emberfrost: %s\n", started.error().c_str());
            code = 1;
        } else if (host.display) {
            host.RunWindowed(options);
        } else {
            host.RunHeadless(options);
        }
        if (options.stats && started) std::printf("%s\n", host.stats.Describe().c_str());
        // A level that could not even start was not lost: its failure is the error above.
        if (host.run && started) {
            if (options.printSolutionOutcome) {
                std::string line = host.run->outcome.Describe(host.run->level);
                // "level 000: won ..." reads "map NAME: won ..." for a named map.
                if (!options.map.empty()) line = "map " + options.map + line.substr(9);
                std::printf("%s\n", line.c_str());
                std::fflush(stdout);
            }
            if (outcome) *outcome = host.run->outcome;
            if (!host.run->outcome.won) code = 3;
        }
    }
    Prefs::Install(nullptr);
    return code;
}

}  // namespace ef::app
