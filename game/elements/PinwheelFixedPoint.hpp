#pragma once
// PinwheelFixedPoint: puts its object at the world point (−0.96, −2.73) every frame (after the
// others have moved): the pinwheel of the one level built around that point.
#include "engine/core/Math.hpp"
#include "engine/scene/Component.hpp"

namespace ef::game {

class PinwheelFixedPoint final : public ef::Component {
    EF_COMPONENT(PinwheelFixedPoint)
  public:
    static constexpr ef::Vec3 kPoint{-0.96f, -2.73f, 0};  // world units

    void LateUpdate() override;
};

}  // namespace ef::game
