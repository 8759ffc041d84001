/*
 * Runs the clock of a tween: Advance uses up the delay, calls Start once to capture values, then
 * spends the remaining time on one or more cycles, showing each position through the subclass's
 * Seek. Complete reuses Advance with all the time that is left, so both share one path for
 * callbacks. The killed flag is the common end signal and is tested again after callbacks, since
 * they may set it.
 */
#include "engine/tween/TweenCore.hpp"

#include <limits>

namespace ef {
namespace {

// Sums of frame times never land exactly on a duration; this much short still counts as there.
constexpr double kTimeEpsilon = 1e-6;

}  // namespace

void TweenCore::Start() {
    begun_ = true;
    Begin();
    // Begin has to run first, because Distance depends on the values it captures. A distance of 10
    // at speed 4 gives 2.5 seconds; a speed of 0 or less gives 0, which Advance finishes at once.
    if (speedBased) duration = duration > 0 ? Distance() / duration : 0;
}

double TweenCore::TotalDuration() const {
    if (loops < 0) return std::numeric_limits<double>::infinity();
    return double(delay) + double(duration) * loops;
}

bool TweenCore::Advance(double dt) {
    if (killed) return true;
    if (TargetGone()) return killed = true;
    if (!delayDone_) {
        waited_ += dt;
        if (waited_ + kTimeEpsilon < delay) return false;
        // Time beyond the delay goes into the first cycle: a delay of 0.2 and a step of 0.3 play
        // 0.1. The max covers a wait accepted just short of the delay.
        dt = std::max(0.0, waited_ - delay);
        delayDone_ = true;
    }
    if (!begun_) Start();

    if (duration <= 0) {
        // Nothing to play over time: show the end and finish (a zero-length loop can't repeat).
        Seek(0, 0, Forward());
        if (onUpdate) onUpdate();
        if (onStepComplete && !killed) onStepComplete();
        if (onComplete && !killed) onComplete();
        return killed = true;
    }

    // One step may span several cycles. With duration 1, elapsed 0.9 and dt 0.3, the cycle is
    // shown at its end, 0.2 carries over and the next pass plays it.
    double remaining = dt;
    for (;;) {
        const double prev = elapsed_;
        const double t = elapsed_ + remaining;
        if (t + kTimeEpsilon < duration) {
            elapsed_ = t;
            Seek(prev, t, Forward());
            if (onUpdate) onUpdate();
            return killed;
        }
        remaining = std::max(0.0, t - duration);
        // Must come before the cycle count goes up, as Forward derives a Yoyo's direction from it.
        Seek(prev, duration, Forward());
        ++cycle_;
        if (loops >= 0 && cycle_ >= loops) {
            if (onUpdate) onUpdate();
            if (onStepComplete && !killed) onStepComplete();
            if (onComplete && !killed) onComplete();
            return killed = true;
        }
        if (onStepComplete) onStepComplete();
        if (killed || TargetGone()) return killed = true;
        elapsed_ = 0;
        if (loopType == LoopType::Incremental) Increment();
        NextCycle();
        if (remaining <= 0) {
            if (onUpdate) onUpdate();
            return killed;
        }
    }
}

void TweenCore::Complete() {
    if (killed) return;
    if (TargetGone()) {
        killed = true;
        return;
    }
    if (!delayDone_) {
        delayDone_ = true;
        waited_ = delay;
    }
    // Starting comes before the sum below, since a speed-based duration is not in seconds until
    // then.
    if (!begun_) Start();
    // Forever-looping tweens end with the cycle they are in.
    if (loops < 0) loops = cycle_ + 1;
    // With duration 2, 3 loops, one cycle done and 0.5 elapsed, 3.5 seconds are left.
    const double left = double(duration) * (loops - cycle_) - elapsed_;
    Advance(std::max(0.0, left) + kTimeEpsilon);
    killed = true;
}

// begun_ stays set, so Start does not run again: the captured start values survive and a
// speed-based duration is not converted twice. A tween that never began has no values to restore.
void TweenCore::Rewind() {
    waited_ = 0;
    elapsed_ = 0;
    cycle_ = 0;
    delayDone_ = false;
    killed = false;
    if (begun_) RewindValues();
}

}  // namespace ef
