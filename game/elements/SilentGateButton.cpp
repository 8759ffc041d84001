/*
 * Slides the gates without a sound while any of the shared flags is set, and releases them
 * otherwise.
 */
#include "game/elements/SilentGateButton.hpp"

namespace ef::game {

ButtonFlags SilentGateButton::shared_;

void SilentGateButton::Start() {
    PressureButton::Start();
    shared_.Clear();
}

void SilentGateButton::Update() {
    shared_.down = shared_.Any();
    if (shared_.down)
        MovePressed(false);
    else
        MoveReleased(true);
}

}  // namespace ef::game
