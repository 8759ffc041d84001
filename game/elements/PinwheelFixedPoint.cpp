/*
 * Rewrites its object's world position with one constant each LateUpdate.
 */
#include "game/elements/PinwheelFixedPoint.hpp"

#include "engine/scene/GameObject.hpp"

namespace ef::game {

void PinwheelFixedPoint::LateUpdate() {
    transform().SetPosition(kPoint);
}

}  // namespace ef::game
