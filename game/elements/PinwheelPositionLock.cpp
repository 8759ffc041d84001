/*
 * Records a world position in Awake and writes it back in every LateUpdate.
 */
#include "game/elements/PinwheelPositionLock.hpp"

#include "engine/scene/GameObject.hpp"

namespace ef::game {

void PinwheelPositionLock::Awake() {
    temp = transform().position();
}

void PinwheelPositionLock::LateUpdate() {
    transform().SetPosition(temp);
}

}  // namespace ef::game
