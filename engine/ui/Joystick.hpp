#pragma once
// Joystick: an on-screen stick. The finger's offset from the stick's centre, limited to
// knobRadius, moves the knob and gives value() in -1..1 per axis (y up); inside the dead zone
// (a fraction of the radius) the value is 0, and beyond it the magnitude is rescaled to start
// from 0. The x value feeds horizontalAxis ("Horizontal"), the y value verticalAxis (none by
// default). Fixed: the centre is the background's. Floating: the background jumps to where the
// finger went down (within this element's rectangle, the touch area) and returns on release.
// The knob is expected to be a child anchored at the background's centre.
#include <string>

#include "engine/ui/OnScreenControl.hpp"
#include "engine/ui/RectTransform.hpp"

namespace ef::ui {

class Joystick final : public OnScreenControl {
    EF_COMPONENT(Joystick)
  public:
    enum class Mode { Fixed, Floating };

    Mode mode = Mode::Fixed;
    Ref<RectTransform> background;  // default: this element
    Ref<RectTransform> knob;
    float knobRadius = 0;   // canvas units; 0 = half the background's width
    float deadZone = 0.1f;  // fraction of knobRadius
    std::string horizontalAxis = "Horizontal";
    std::string verticalAxis;

    Vec2 value() const { return value_; }
    float Horizontal() const { return value_.x; }
    float Vertical() const { return value_.y; }
    void VisitFields(FieldVisitor& v) override;

  protected:
    void Press(Vec2 px) override;
    void Move(Vec2 px) override;
    void Rest() override;

  private:
    RectTransform* Background() const;
    float Radius() const;

    Vec2 centre_;  // canvas units
    Vec2 value_;
    Vec2 restPosition_;  // background's anchoredPosition before a floating press
    bool moved_ = false;
};

}  // namespace ef::ui
