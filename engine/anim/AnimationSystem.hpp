#pragma once
// AnimationSystem: advances every enabled Animator and ClipPlayer once per frame, in LateFrame
// (after LateUpdate and the tweens), each on its own clock (scaled or real frame time). The
// application owns one and adds it to the runtime:
//
//   ef::AnimationSystem animation;
//   runtime.AddSystem(&animation, ef::AnimationSystem::kOrder);
//
// Components enrol themselves when enabled, in enable order, which is the order they are
// advanced in. The roll is process-wide, so enrolment does not depend on when the system is
// created.
#include <vector>

#include "engine/runtime/Runtime.hpp"

namespace ef {

class AnimationSystem : public EngineSystem {
  public:
    // After the TweenSystem (TweenSystem::kOrder is 100).
    static constexpr int kOrder = 200;

    void LateFrame(float dt, float unscaledDt) override;

    // Called by Animator and ClipPlayer on enable / disable.
    static void Track(ObjectId id);
    static void Untrack(ObjectId id);
    static size_t TrackedCount();
};

}  // namespace ef
