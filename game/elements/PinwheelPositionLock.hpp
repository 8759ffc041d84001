#pragma once
// PinwheelPositionLock: keeps its object at the world position it had when it was made, every
// frame after the others have moved (LateUpdate), so a pinwheel stays put while the object it
// hangs from moves or turns.
#include "engine/core/Math.hpp"
#include "engine/scene/Component.hpp"

namespace ef::game {

class PinwheelPositionLock final : public ef::Component {
    EF_COMPONENT(PinwheelPositionLock)
  public:
    ef::Vec3 temp;  // the world position it keeps

    void Awake() override;
    void LateUpdate() override;
};

}  // namespace ef::game
