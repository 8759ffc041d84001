#pragma once
// The game's clocks. Two clocks advance every frame:
//   scaled time  (game time): real frame time, clamped to MaximumDeltaTime(), times TimeScale();
//                stands still at time scale 0. Character, element and countdown timings use it.
//   real time    (unscaled): the frame's real elapsed time, clamped the same way. Page clips,
//                splash waits, the fade and the loading overlay use it.
// Headless runs advance both by a fixed frame time (1/60 s) and never sleep, so runs are
// bit-identical. Physics and FixedUpdate run on the fixed step, 0.02 s of scaled time.
// Values are set by the frame loop (engine/runtime); game code only reads them (and the scale).
#include <cstdint>

namespace ef {

class Time {
  public:
    // Seconds of scaled time since the last frame; inside FixedUpdate, the fixed step.
    static float DeltaTime() { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
    static float UnscaledDeltaTime() { return unscaledDeltaTime_; }
    static float FixedDeltaTime() { return fixedDeltaTime_; }
    static float TimeScale() { return timeScale_; }
    static void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
    // Seconds of scaled time since the runtime started.
    static double SinceStart() { return time_; }
    // Seconds of real (unscaled) time since the runtime started.
    static double RealSinceStart() { return realTime_; }
    // Upper bound on one frame's elapsed time (seconds), so a long stall does not explode the
    // simulation.
    static float MaximumDeltaTime() { return maximumDeltaTime_; }
    static void SetMaximumDeltaTime(float s) { maximumDeltaTime_ = s; }
    static uint64_t FrameCount() { return frameCount_; }
    static uint64_t FixedStepCount() { return fixedStepCount_; }
    static bool InFixedStep() { return inFixedStep_; }

  private:
    friend class Runtime;
    static void Reset();

    static inline float deltaTime_ = 0;
    static inline float unscaledDeltaTime_ = 0;
    static inline float fixedDeltaTime_ = 0.02f;
    static inline float timeScale_ = 1;
    static inline float maximumDeltaTime_ = 1.0f / 3.0f;
    static inline double time_ = 0;
    static inline double realTime_ = 0;
    static inline uint64_t frameCount_ = 0;
    static inline uint64_t fixedStepCount_ = 0;
    static inline bool inFixedStep_ = false;
};

inline void Time::Reset() {
    deltaTime_ = unscaledDeltaTime_ = 0;
    fixedDeltaTime_ = 0.02f;
    timeScale_ = 1;
    maximumDeltaTime_ = 1.0f / 3.0f;
    time_ = realTime_ = 0;
    frameCount_ = fixedStepCount_ = 0;
    inFixedStep_ = false;
}

}  // namespace ef
