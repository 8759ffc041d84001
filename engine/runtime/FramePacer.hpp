#pragma once
// FramePacer: paces frames of one fixed length (the simulation's tick, 1/60 s) against a
// display that shows pictures at its own rate. Each display frame adds its real elapsed time to
// an accumulator; every whole tick in it is one frame to run, and what is left over says how
// far the picture stands between the last two ticks (alpha, for drawing with interpolation).
//
//   display 30 Hz   two ticks per picture
//   display 60 Hz   one tick per picture
//   display 144 Hz  a tick on about every second or third picture, the others redraw
//
// A vsynced display's frame times wobble around its period; an elapsed time within kSnap of a
// whole number of ticks counts as exactly that many, so a 60 Hz display runs one tick per
// picture instead of now none, now two.
// A display frame longer than maxFrame (a stall, a breakpoint, a dragged window) counts as
// maxFrame, so the game slows down rather than running dozens of ticks to catch up.
// Time is counted in whole nanoseconds, so no rounding drift builds up over a long run.
#include <cstdint>

namespace ef {

class FramePacer {
  public:
    // tick and maxFrame in seconds; both are taken as at least one nanosecond.
    explicit FramePacer(double tick = 1.0 / 60.0, double maxFrame = 0.25);

    // One display frame of `elapsed` real seconds (negative counts as 0); the number of ticks
    // now due, to be run before the picture is drawn.
    int Advance(double elapsed);
    // 0..1: the part of a tick that has passed since the last tick due.
    float alpha() const;
    double tick() const { return static_cast<double>(tickNs_) * 1e-9; }

    static constexpr double kSnap = 0.0005;  // seconds

  private:
    int64_t tickNs_;
    int64_t maxFrameNs_;
    int64_t accumulatedNs_ = 0;
};

}  // namespace ef
