#pragma once
// TimedGateButton: a pressure button (PressureButton, press sound "pushbutton") with pressed
// flags of its own. Without `deNut` it is a plain button. With `deNut` set it is timed: while
// pressed the timer `t` is full (`timeOpen` seconds); once released the gates stay open while
// it runs down with game time, and when it is empty both gates slide back. The time left shows
// on `timeSlider` (maximum timeOpen) when there is one, and as the width of `deNut` (its local
// x scale goes from 1 at full to 0 when empty).
#include "engine/ui/Slider.hpp"
#include "game/elements/PressureButton.hpp"

namespace ef::game {

class TimedGateButton final : public PressureButton {
    EF_COMPONENT(TimedGateButton)
  public:
    ef::Ref<ef::GameObject>& Rope_2 = Rope2;  // this variant's name for the second gate
    ef::Ref<ef::GameObject> deNut;            // set: timed mode, and the time bar
    ef::Ref<ef::ui::Slider> timeSlider;       // optional
    float timeOpen = 3;                       // seconds the gates stay open after release
    float t = 0;                              // seconds left

    ButtonFlags& flags() override { return flags_; }
    bool timed() const { return deNut.GetObject() != nullptr; }

    void Start() override;
    void Update() override;
    // Layout fields: those of every button (second gate "Rope_2"), deNut, timeSlider, timeOpen.
    void VisitFields(ef::FieldVisitor& v) override;

  private:
    void ShowTime();
    ButtonFlags flags_;
};

}  // namespace ef::game
