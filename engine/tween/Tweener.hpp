#pragma once
// Tweener: the handle of one value tween, returned by the Tween factories.
//
//   ef::Tween::MoveTo(transform, {0, 3, 0}, 0.5f).SetEase(ef::Ease::OutBack).SetDelay(0.2f)
//       .OnComplete([] { ... });
#include "engine/tween/TweenHandle.hpp"

namespace ef {

class Tweener : public TweenHandle<Tweener> {
  public:
    Tweener() = default;  // inert
    explicit Tweener(uint64_t id) : TweenHandle(id) {}

    // OutQuad unless set.
    Tweener& SetEase(Ease ease) {
        if (TweenCore* c = Core()) c->ease = ease;
        return *this;
    }
    // The duration given to the factory becomes a speed (units per second); the duration is
    // the distance to cover divided by it, measured when the tween starts.
    Tweener& SetSpeedBased(bool speedBased = true) {
        if (TweenCore* c = Core()) c->speedBased = speedBased;
        return *this;
    }
    // The end value is an offset from the start value.
    Tweener& SetRelative(bool relative = true) {
        if (TweenCore* c = Core()) c->relative = relative;
        return *this;
    }
};

}  // namespace ef
