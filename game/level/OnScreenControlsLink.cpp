/*
 * Lets the level interface release the on-screen controls and switch the move buttons, skipping
 * any reference the layout leaves unset.
 */
#include "game/level/OnScreenControlsLink.hpp"

#include "engine/scene/Fields.hpp"
#include "engine/ui/DirectionPad.hpp"
#include "engine/ui/Joystick.hpp"
#include "engine/ui/JumpButton.hpp"

namespace ef::game {

void OnScreenControlsLink::ResetAll() {
    // The jump button is released without asking whether it is pressed; the pads and the stick are
    // asked first.
    if (ef::ui::JumpButton* jump = simpleButton.Get()) jump->Release();
    for (ef::ui::DirectionPad* pad : {dpad1.Get(), dpad2.Get()})
        if (pad && pad->pressed()) pad->Release();
    if (ef::ui::Joystick* stick = joystick.Get(); stick && stick->pressed()) stick->Release();
}

void OnScreenControlsLink::DisableMove(bool value) {
    // The value is the new active state: true shows the buttons, false hides them.
    if (ef::GameObject* move = moveButtons.Get()) move->SetActive(value);
}

void OnScreenControlsLink::VisitFields(ef::FieldVisitor& v) {
    v.Field("simpleButton", simpleButton);
    v.Field("dpad1", dpad1);
    v.Field("dpad2", dpad2);
    v.Field("joystick", joystick);
    v.Field("moveButtons", moveButtons);
}

}  // namespace ef::game
