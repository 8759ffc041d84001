#pragma once
// FixedWheelController: the pulley wheel above a RopeElevator. The chain links laid over the
// wheels (`chains`) move when the elevator pair moves: only the left wheel of a pair (`isLeft`)
// moves them, right by `movingSpeed` world units per frame (at 60 frames per second; scaled by
// the frame time) while its platform goes up, left while it goes down. A link is shown only
// while its x lies between this wheel's x and `fixedWheelRight`'s, inclusive. With `loopLength`
// set the links form a belt of that length starting at this wheel: one pushed past its end
// comes back in at the start, so the rope over the wheels never runs out.
// The elevator calls OnElevatorMovement directly; a disabled wheel ignores it.
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/GameObject.hpp"

namespace ef::game {

class FixedWheelController final : public ef::Component {
    EF_COMPONENT(FixedWheelController)
  public:
    std::vector<ef::Ref<ef::GameObject>> chains;
    ef::Ref<ef::GameObject> fixedWheelRight;
    bool isLeft = false;
    float movingSpeed = 0.03f;  // world units per frame at 60 frames per second
    float loopLength = 0;       // world units; 0: links that leave the span stay out

    void OnEnable() override;
    // The elevator under this wheel moved this frame, up (direction.y > 0) or down.
    void OnElevatorMovement(ef::Vec2 direction);
    // Shows the links inside the span and hides the rest.
    void Refresh();
    // Layout fields: chains, fixedWheelRight, isLeft, movingSpeed, loopLength.
    void VisitFields(ef::FieldVisitor& v) override;
};

}  // namespace ef::game
