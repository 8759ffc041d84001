#pragma once
// Sequence: the handle of a timeline of tweens, intervals and callbacks.
//
//   ef::Tween::NewSequence()
//       .Append(ef::Tween::ScaleTo(t, 1.2f, 0.1f))
//       .Append(ef::Tween::ScaleTo(t, 1.0f, 0.1f))
//       .Join(ef::Tween::FadeTo(image, 1, 0.2f))     // starts with the previous Append
//       .AppendInterval(0.5f)
//       .AppendCallback([] { ... });
//
// A tween put in a sequence belongs to it: its own handle goes inert, and it runs only as the
// sequence's time passes over it. Build the sequence in the frame it is created, before it has
// started; later additions are refused with a warning.
#include <functional>

#include "engine/tween/TweenHandle.hpp"
#include "engine/tween/Tweener.hpp"

namespace ef {

class SequenceCore;

class Sequence : public TweenHandle<Sequence> {
  public:
    Sequence() = default;  // inert
    explicit Sequence(uint64_t id) : TweenHandle(id) {}

    // At the end of the timeline.
    Sequence& Append(const Tweener& tween);
    // Alongside the item placed by the last Append.
    Sequence& Join(const Tweener& tween);
    // At `time` seconds from the sequence's start.
    Sequence& Insert(float time, const Tweener& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> fn);
    Sequence& InsertCallback(float time, std::function<void()> fn);

  private:
    SequenceCore* Open(const char* what) const;
    void Place(double time, const Tweener& tween, bool append);
};

}  // namespace ef
