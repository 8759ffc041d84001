#pragma once
// TweenManager: owns every running tween and sequence (process-wide, main thread only) and
// advances them when the TweenSystem ticks. Game code uses the Tween facade and handles; this
// class is the bookkeeping behind them.
//
// Tweens created during an update (in a callback) start advancing on the next update; tweens
// killed during one are dropped after it.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/tween/TweenCore.hpp"

namespace ef {

class TweenManager {
  public:
    static TweenManager& Instance();

    // Takes ownership and gives the tween its id.
    TweenCore* Add(std::unique_ptr<TweenCore> tween);
    // The running tween with that id (not finished, not nested in a sequence), or nullptr.
    TweenCore* Find(uint64_t id) const;
    // Removes a tween from the running list, for nesting in a sequence.
    std::unique_ptr<TweenCore> Take(uint64_t id);

    // Advances every tween on its clock: dt (scaled) or unscaledDt, seconds.
    void Update(float dt, float unscaledDt);

    bool Kill(uint64_t id, bool complete);
    // Every running tween whose target is `target`; returns how many.
    int KillTarget(ObjectId target, bool complete);
    void KillAll(bool complete);
    // Drops every tween without callbacks (the owning system goes away).
    void Clear();

    size_t ActiveCount() const;
    bool IsTweening(ObjectId target) const;

  private:
    void Compact();

    std::vector<std::unique_ptr<TweenCore>> tweens_;
    uint64_t nextId_ = 1;
    int updating_ = 0;
};

}  // namespace ef
