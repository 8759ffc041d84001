/*
 * Turns command-line flags into a running scene: parsing fills an options struct, `Start` brings
 * up the window or headless renderer and loads the scene, and `Run` advances the frames. `Start`
 * must succeed before `Run`, because it settles the frame count `Run` reads and registers the
 * systems with the runtime. Whether `display_` is set decides the audio mode, the renderer and
 * where the screen size comes from. The destructor undoes the setup, scenes first. Two small
 * helpers build the sprites and camera that scene builders place.
 */
#include "app/examples/common/ExampleHost.hpp"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "app/SdlInputBridge.hpp"
#include "engine/audio/AudioOutput.hpp"
#include "engine/core/Log.hpp"
#include "engine/input/Input.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/RenderComponents.hpp"
#include "engine/render/SpriteLibrary.hpp"
#include "engine/render/SpriteRenderer.hpp"

namespace ef::examples {

std::optional<ExampleOptions> ParseExampleArgs(int argc, char** argv, const char* program,
                                               std::initializer_list<std::string_view> ownFlags) {
    ExampleOptions o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool takesValue =
            a == "--frames" || a == "--screenshot" || a == "--screenshot-frame" || a == "--content";
        if (a == "--headless" || a == "--require-window") {
            (a == "--headless" ? o.headless : o.requireWindow) = true;
            continue;
        }
        // A flag that should have a value but comes last on the line matches neither branch below
        // and ends in the usage message, just like an unknown flag.
        const bool own = std::find(ownFlags.begin(), ownFlags.end(), a) != ownFlags.end();
        if (own && i + 1 < argc) {
            o.own[a] = argv[++i];
            continue;
        }
        if (takesValue && i + 1 < argc) {
            const char* v = argv[++i];
            if (a == "--frames") o.frames = std::atoi(v);
            if (a == "--screenshot") o.screenshot = v;
            if (a == "--screenshot-frame") o.screenshotFrame = std::atol(v);
            if (a == "--content") o.content = v;
            continue;
        }
        // The example's own flags are appended to the usage line, so `--level` shows up as `
        // [--level VALUE]`.
        std::string extra;
        for (std::string_view f : ownFlags) extra += " [" + std::string(f) + " VALUE]";
        std::fprintf(stderr,
                     "usage: %s [--headless] [--frames N] [--screenshot FILE] "
                     "[--screenshot-frame N] [--content DIR] [--require-window]%s\n",
                     program, extra.c_str());
        return std::nullopt;
    }
    return o;
}

SpriteRenderer* AddSprite(Scene& scene, const char* name, const char* art, Vec3 at, int order,
                          const char* sortingLayer) {
    GameObject* go = scene.CreateGameObject(name);
    go->transform().SetPosition(at);
    auto* sr = go->AddComponent<SpriteRenderer>();
    sr->sprite = SpriteLibrary::Load(art);
    sr->sortingLayerName = sortingLayer;
    sr->sortingOrder = order;
    return sr;
}

// The size is half the view's height: 3 shows 6 world units from bottom to top.
GameObject* AddCamera(Scene& scene, Vec3 at, float halfHeight, Color background) {
    GameObject* go = scene.CreateGameObject("Main Camera");
    go->tag = "MainCamera";
    go->transform().SetPosition(at);
    auto* cam = go->AddComponent<Camera>();
    cam->orthographicSize = halfHeight;
    cam->backgroundColor = background;
    return go;
}

ExampleHost::ExampleHost() = default;

ExampleHost::~ExampleHost() {
    // Scenes go first: their components still talk to the systems below.
    rt_.scenes().UnloadAll();
    // Both pointers can be null here: `display_` in a headless run, `render_` when `Start`
    // returned before creating it.
    if (render_) rt_.RemoveSystem(render_.get());
    if (display_) rt_.RemoveSystem(display_.get());
    rt_.RemoveSystem(&audio_);
    rt_.RemoveSystem(&skeletons_);
    rt_.RemoveSystem(&animation_);
    rt_.RemoveSystem(&tweens_);
    AudioOutput::Close();
}

Status ExampleHost::Start(const ExampleOptions& options, std::string sceneName,
                          std::function<Status(Scene&)> build) {
    options_ = options;
    if (!options_.content.empty()) SpriteLibrary::SetContentRoot(options_.content);
    if (!options_.headless) {
        // Holds the reason there is no window, whether the check or the opening failed, for the
        // error or the warning below.
        std::string why;
        if (Display::Available(&why)) {
            auto opened = Display::Open();
            if (opened)
                display_ = opened.take();
            else
                why = opened.error();
        }
        if (!display_ && options_.requireWindow) return Fail("no window: " + why);
        if (!display_) log::Warningf("No window ({}); running headless", why);
    }
    // Without a window nothing would close the run, so an open-ended count becomes 120. This has
    // to come before the screenshot frame is chosen below, which reads the same count.
    if (!display_ && options_.frames < 0) options_.frames = 120;
    AudioOutput::Open(/*silent=*/!display_);

    rt_.AddSystem(&tweens_, TweenSystem::kOrder);
    rt_.AddSystem(&animation_, AnimationSystem::kOrder);
    rt_.AddSystem(&skeletons_, SkeletonSystem::kOrder);
    rt_.AddSystem(&audio_, 300);
    auto render = display_ ? RenderSystem::CreateForDisplay(*display_)
                           : RenderSystem::CreateHeadless(1280, 720, !options_.screenshot.empty());
    if (!render) return Fail("no renderer: " + render.error());
    render_ = render.take();
    if (display_) {
        rt_.AddSystem(display_.get(), Display::kSystemOrder);
        inputBridge_ = std::make_unique<app::SdlInputBridge>(*display_);
    } else {
        // No window reports a size here, so input is given the same 1280x720 as the headless
        // renderer.
        Input::SetScreenSize({1280, 720});
    }
    rt_.AddSystem(render_.get(), RenderSystem::kSystemOrder);
    ui::InstallUiOverlay(*render_, ui_, painter_);
    RegisterRenderComponents();
    RegisterSkeletonComponents();

    // The load is immediate, so the builder has finished when `Start` returns and callers can use
    // the objects it made. Systems and component types are registered above, ahead of the builder.
    rt_.scenes().Register(0, std::move(sceneName), std::move(build));
    if (Status loaded = rt_.scenes().LoadSceneImmediate(0); !loaded)
        return Fail("scene not built: " + loaded.error());
    if (!options_.screenshot.empty()) {
        // An explicit positive frame wins, then the last frame, then frame 1 for a window with no
        // limit. With `--frames 90` alone the picture is frame 90.
        const long frame = options_.screenshotFrame > 0
                               ? options_.screenshotFrame
                               : (options_.frames > 0 ? options_.frames : 1);
        render_->RequestScreenshot(options_.screenshot, uint64_t(frame));
    }
    return {};
}

int ExampleHost::Run() {
    if (options_.frames >= 0) {
        // Fixed 1/60 s frames: the same pictures on every run, window or not.
        rt_.RunFrames(options_.frames);
        return 0;
    }
    // Taken right before the loop, so loading time does not count towards the first frame's step.
    auto last = std::chrono::steady_clock::now();
    while (!rt_.quitRequested()) {
        const auto now = std::chrono::steady_clock::now();
        rt_.Frame(std::chrono::duration<double>(now - last).count());
        last = now;
    }
    return 0;
}

}  // namespace ef::examples
