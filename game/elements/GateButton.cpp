/*
 * Moves buttons by flags they share, so one press lowers them all; Start clears flags left from
 * before.
 */
#include "game/elements/GateButton.hpp"

namespace ef::game {

ButtonFlags GateButton::shared_;

void GateButton::Start() {
    PressureButton::Start();
    shared_.Clear();
}

void GateButton::Update() {
    shared_.down = shared_.Any();
    if (shared_.down)
        MovePressed(true);
    else
        MoveReleased(true);
}

}  // namespace ef::game
