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
//   5. systems Render
//   6. destroyed objects are freed, a requested scene load happens; systems EndFrame
// Headless runs call RunFrames(), which uses a fixed frame time for both clocks and never sleeps.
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
    virtual void Render() {}
    virtual void EndFrame() {}
};

struct RuntimeOptions {
    float headlessFrameTime = 1.0f / 60.0f;  // seconds per frame in RunFrames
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

    // One frame after `realElapsed` seconds of wall-clock time.
    void Frame(double realElapsed);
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
    bool paused_ = false;
    bool quitRequested_ = false;
};

}  // namespace ef
