#pragma once
// TweenHandle: the settings every tween and sequence shares, as a fluent handle. A handle is an
// id: once its tween has finished or been killed (or was nested in a sequence) every call on it
// does nothing, so keeping one around is always safe. Settings take effect when given before the
// tween's first update (the frame it was created in).
#include <algorithm>
#include <cstdint>
#include <functional>

#include "engine/tween/TweenManager.hpp"

namespace ef {

template <typename Self>
class TweenHandle {
  public:
    uint64_t id() const { return id_; }
    // Still running (not finished, killed or nested in a sequence).
    bool IsActive() const { return Core() != nullptr; }

    Self& SetDelay(float seconds) {
        if (TweenCore* c = Core()) c->delay = std::max(0.0f, seconds);
        return self();
    }
    // `count` cycles in all (-1: forever; 0 counts as 1).
    Self& SetLoops(int count, LoopType type = LoopType::Restart) {
        if (TweenCore* c = Core()) {
            c->loops = count < 0 ? -1 : std::max(1, count);
            c->loopType = type;
        }
        return self();
    }
    // true: real (unscaled) time, which runs on while the time scale is 0.
    Self& SetUpdate(bool unscaled) {
        if (TweenCore* c = Core()) c->unscaled = unscaled;
        return self();
    }
    // Ties the tween to an object: it ends silently once the object is destroyed, and
    // Tween::Kill(object) reaches it.
    Self& SetTarget(const Object* target) {
        if (TweenCore* c = Core()) c->target = target ? target->Id() : ObjectId{};
        return self();
    }
    Self& OnUpdate(std::function<void()> fn) {
        if (TweenCore* c = Core()) c->onUpdate = std::move(fn);
        return self();
    }
    Self& OnStepComplete(std::function<void()> fn) {
        if (TweenCore* c = Core()) c->onStepComplete = std::move(fn);
        return self();
    }
    Self& OnComplete(std::function<void()> fn) {
        if (TweenCore* c = Core()) c->onComplete = std::move(fn);
        return self();
    }

    // With complete, jumps to the end first and calls onComplete.
    void Kill(bool complete = false) { TweenManager::Instance().Kill(id_, complete); }
    void Complete() { Kill(true); }

  protected:
    TweenHandle() = default;
    explicit TweenHandle(uint64_t id) : id_(id) {}
    TweenCore* Core() const { return TweenManager::Instance().Find(id_); }
    Self& self() { return static_cast<Self&>(*this); }

    uint64_t id_ = 0;
};

}  // namespace ef
