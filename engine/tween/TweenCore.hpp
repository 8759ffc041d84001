#pragma once
// TweenCore: the timing shared by every tween and sequence: delay, cycles (loops) and the
// callbacks. Subclasses say what one cycle does (ValueTween, SequenceCore). Owned by the
// TweenManager (or by the sequence it was appended to); game code holds handles (Tweener).
//
// Timing, in seconds of the tween's clock: first `delay`, then `loops` cycles of `duration`
// each (-1: forever). Restart cycles replay from the start value, Yoyo cycles alternate
// direction, Incremental cycles carry on from where the last one ended. Callbacks: onUpdate
// after every advance, onStepComplete at the end of each cycle, onComplete once at the end.
// A tween with a target ends silently (no callbacks) once the target object is destroyed.
#include <cstdint>
#include <functional>

#include "engine/scene/Object.hpp"
#include "engine/tween/Easing.hpp"

namespace ef {

enum class LoopType { Restart, Yoyo, Incremental };

class TweenCore {
  public:
    virtual ~TweenCore() = default;

    // Settings; they take effect before the first update.
    uint64_t id = 0;
    ObjectId target;     // none when unset
    float delay = 0;     // seconds
    float duration = 0;  // seconds per cycle; units per second while speedBased, until it starts
    int loops = 1;       // cycles; -1 forever
    LoopType loopType = LoopType::Restart;
    // The default curve, as in the tween libraries games are used to.
    Ease ease = Ease::OutQuad;
    bool unscaled = false;  // real time instead of scaled game time
    bool speedBased = false;
    bool relative = false;  // the end value is an offset from the start value
    std::function<void()> onUpdate;
    std::function<void()> onStepComplete;
    std::function<void()> onComplete;

    bool killed = false;  // finished, killed or its target gone: the manager drops it

    // Moves the tween on by dt seconds; true once it has finished.
    bool Advance(double dt);
    // Jumps to the end (the current cycle's end when it loops forever), with the callbacks the
    // skipped time would have called.
    void Complete();
    // Back to before its first update, keeping the start values it captured (sequence cycles).
    void Rewind();

    bool started() const { return begun_; }
    bool TargetGone() const { return target && !Object::Find(target); }
    // delay + every cycle, in seconds (speed-based tweens only know theirs once started).
    double TotalDuration() const;

  protected:
    // Captures start values when the delay is over.
    virtual void Begin() {}
    // Shows cycle time `time` (0..duration), coming from `prev`, playing forwards or backwards.
    virtual void Seek(double prev, double time, bool forward) = 0;
    // An Incremental cycle has ended: the next one starts where this one stopped.
    virtual void Increment() {}
    // A new cycle starts (after Increment for Incremental loops).
    virtual void NextCycle() {}
    // Restores and shows the values captured by Begin.
    virtual void RewindValues() {}
    // Distance covered by one cycle, for speed-based durations.
    virtual float Distance() const { return 0; }

    int cycle() const { return cycle_; }

  private:
    void Start();
    bool Forward() const { return loopType != LoopType::Yoyo || cycle_ % 2 == 0; }

    double waited_ = 0;   // seconds of delay so far
    double elapsed_ = 0;  // seconds into the current cycle
    int cycle_ = 0;
    bool delayDone_ = false;
    bool begun_ = false;
};

}  // namespace ef
