#pragma once
// OnScreenControlsLink: the level interface's hold on the on-screen movement controls. ResetAll
// lets go of every control a finger holds (a video or a popup is taking over, a character died), so
// no direction or jump stays pressed; DisableMove shows or hides the move buttons.
#include "engine/scene/Component.hpp"
#include "engine/scene/GameObject.hpp"

namespace ef::ui {
class DirectionPad;
class Joystick;
class JumpButton;
}  // namespace ef::ui

namespace ef::game {

class OnScreenControlsLink final : public ef::Component {
    EF_COMPONENT(OnScreenControlsLink)
  public:
    ef::Ref<ef::ui::JumpButton> simpleButton;  // the kit's jump button
    ef::Ref<ef::ui::DirectionPad> dpad1;       // the kit's direction pads
    ef::Ref<ef::ui::DirectionPad> dpad2;
    ef::Ref<ef::ui::Joystick> joystick;   // the stick, in layouts that use one
    ef::Ref<ef::GameObject> moveButtons;  // the object holding the move buttons

    // Releases the jump button and every movement control that is being touched.
    void ResetAll();
    void DisableMove(bool value);

    void VisitFields(ef::FieldVisitor& v) override;
};

}  // namespace ef::game
