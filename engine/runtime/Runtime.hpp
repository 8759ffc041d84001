#pragma once
// Runtime: the frame loop. One Runtime exists at a time (the game, a tool or a test fixture);
// it owns the scene manager and the routine scheduler and drives every lifecycle handler in the
// order written in engine/scene/Component.hpp.
//
// One frame:
//   1. systems: BeginFrame (input is polled here)
//   2. clocks advance by the frame time, clamped to Time::MaximumDeltaTime()
//   3. zero or more fixed steps of Time::FixedDeltaTime() (scaled time accumulator):
//        Start (pending) -> FixedUpdate -> systems FixedStep (physics, contacts) -> NextFixedStep
//        routines
//   4. Start (pending) -> Update -> routines -> LateUpdate -> systems LateFrame (tweens, animation)
//   5. systems Render (skipped by Step(..., false))
//   6. destroyed objects are freed, a requested scene load happens; systems EndFrame
// Headless runs call RunFrames(), which uses a fixed frame time for both clocks and never sleeps.
// A window paces the same frames of the same fixed length against its display (FramePacer):
// several per display frame when the display is slow, none when it is fast, so a run is the same
// at any display rate; only the last of a display frame's frames draws, and a display frame
// without one redraws (Redraw), `alpha` of the way from the frame before to the last one.
#include <memory>
#include <vector>

#include "engine/scene/SceneManager.hpp"
#include "engine/time/RoutineScheduler.hpp"

namespace ef {

class EngineSystem {
  public:
    virtual ~EngineSystem() = default;
    virtual void BeginFrame() {}
    virtual void FixedStep(float /*fixedDt*/) {}
    virtual void LateFrame(float /*dt*/, float /*unscaledDt*/) {}
    // alpha (0..1): where the drawing stands between the state of the frame before (0) and the
    // last frame's (1); headless frames always draw at 1.
    virtual void Render(float /*alpha*/) {}
    virtual void EndFrame() {}
};

struct RuntimeOptions {
    float headlessFrameTime = 1.0f / 60.0f;  // seconds per frame in RunFrames
    float fixedDeltaTime = 0.02f;            // seconds per physics step (Time::FixedDeltaTime)
};

// Wall-clock cost of the last frame's phases, for read-outs (never for game timing).
struct FrameCost {
    double updateSeconds = 0;  // clocks, fixed steps, Update, routines, LateUpdate, LateFrame
    double drawSeconds = 0;    // systems' Render; 0 when the frame did not draw
};

class Runtime {
  public:
    explicit Runtime(RuntimeOptions options = {});
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime* Current();

    SceneManager& scenes() { return scenes_; }
    RoutineScheduler& routines() { return routines_; }

    // Systems run in ascending order; equal orders keep insertion order. Not owned.
    void AddSystem(EngineSystem* system, int order = 0);
    void RemoveSystem(EngineSystem* system);

    // One frame after `realElapsed` seconds of wall-clock time, drawn.
    void Frame(double realElapsed) { Step(realElapsed, true); }
    // One frame; with `draw` false the Render phase is skipped (a display frame that runs
    // several frames draws only the last).
    void Step(double realElapsed, bool draw, float alpha = 1.0f);
    // Draws the last frame again at `alpha` without advancing anything. Nothing is drawn when a
    // scene was loaded after the last drawn frame: that scene has not run a frame yet.
    void Redraw(float alpha);
    const FrameCost& lastFrameCost() const { return cost_; }
    // `count` frames of the fixed headless frame time.
    void RunFrames(int count);
    float headlessFrameTime() const { return options_.headlessFrameTime; }

    // While paused (the window lost focus) scaled time stands still; real time goes on.
    void SetPaused(bool paused) { paused_ = paused; }
    bool paused() const { return paused_; }
    // Tells every component about focus and pause changes of the application.
    void NotifyApplicationFocus(bool focused);
    void NotifyApplicationPause(bool paused);

    void RequestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

  private:
    void Snapshot(std::vector<Component*>& out);
    void RunPendingStarts();
    void RunFixedStep();

    RuntimeOptions options_;
    RoutineScheduler routines_;
    SceneManager scenes_;
    struct SystemEntry {
        EngineSystem* system;
        int order;
    };
    std::vector<SystemEntry> systems_;
    std::vector<Component*> scratch_;
    double fixedAccumulator_ = 0;
    FrameCost cost_;
    uint64_t loadsAtLastDraw_ = 0;
    // The scene loads when RunPendingStarts last found nothing to start: a scene loaded since
    // brings components of its own.
    uint64_t loadsAtLastStartScan_ = ~uint64_t{0};
    bool paused_ = false;
    bool quitRequested_ = false;
};

}  // namespace ef
