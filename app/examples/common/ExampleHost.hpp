#pragma once
// The frame every example program runs in: its flags, a window or a headless renderer, the
// interface canvas drawn over the world, input from the window, tweens, frame and skeletal
// animation, and sound.
//
//   example_x                       a 1280x720 window until closed (headless when no display)
//   example_x --frames N            N frames of 1/60 s, then exit
//   example_x --headless --frames N --screenshot out.png
//                                   no window; frame N drawn in software to out.png
//   --screenshot-frame N            which frame to save (default: the last one)
//   --content DIR                   another content folder
//   --require-window                fail (exit 2) instead of falling back to headless
//
// Usage: parse the flags, Start() with a scene builder, then Run(). Per-frame work of the
// example belongs in components of its scene, so the window and headless runs are the same.
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/anim/AnimationSystem.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/core/Result.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/render/Display.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/skeleton/SkeletonSystem.hpp"
#include "engine/tween/TweenSystem.hpp"
#include "engine/ui/DrawListPainter.hpp"
#include "engine/ui/UiSystem.hpp"

namespace ef {
class SpriteRenderer;
}
namespace ef::app {
class SdlInputBridge;
}

namespace ef::examples {

struct ExampleOptions {
    bool headless = false;
    int frames = -1;            // < 0: until the window closes (120 when headless)
    long screenshotFrame = -1;  // < 0: the last frame
    std::string screenshot;     // empty: none
    std::string content;        // empty: the built-in content folder
    bool requireWindow = false;
    std::map<std::string, std::string, std::less<>>
        own;  // the example's own flags  // no window is an error, not a headless run
};

// Reads the common flags; prints the usage and returns nothing on a bad or unknown flag.
// `ownFlags` are the example's own flags that take a value ("--level"); their values land in
// ExampleOptions::own by flag name.
std::optional<ExampleOptions> ParseExampleArgs(
    int argc, char** argv, const char* program,
    std::initializer_list<std::string_view> ownFlags = {});

// A sprite from content/art at a world position: the examples' building block.
SpriteRenderer* AddSprite(Scene& scene, const char* name, const char* art, Vec3 at, int order = 0,
                          const char* sortingLayer = "Default");
// The main camera, `halfHeight` world units from its centre to the top of the view.
GameObject* AddCamera(Scene& scene, Vec3 at, float halfHeight, Color background);

class ExampleHost {
  public:
    ExampleHost();
    ~ExampleHost();
    ExampleHost(const ExampleHost&) = delete;
    ExampleHost& operator=(const ExampleHost&) = delete;

    // Opens the window (or falls back to headless with a warning), registers the scene and
    // loads it. The builder runs inside the scene load, as a scene file would.
    Status Start(const ExampleOptions& options, std::string sceneName,
                 std::function<Status(Scene&)> build);
    // Runs the frames the options ask for; returns the process exit code.
    int Run();

    Runtime& runtime() { return rt_; }
    RenderSystem* render() { return render_.get(); }
    bool windowed() const { return display_ != nullptr; }

  private:
    Runtime rt_;
    ExampleOptions options_;
    std::unique_ptr<Display> display_;
    std::unique_ptr<app::SdlInputBridge> inputBridge_;
    InputSystem input_{rt_};
    ui::UiSystem ui_{rt_};
    TweenSystem tweens_;
    AnimationSystem animation_;
    SkeletonSystem skeletons_;
    AudioSystem audio_;
    std::unique_ptr<RenderSystem> render_;
    ui::DrawListPainter painter_;
};

}  // namespace ef::examples
