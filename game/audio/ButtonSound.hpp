#pragma once
// ButtonSound: the click sound ("button") of the button on its object, and for a sound toggle
// on its object the display of the stored setting each time it is enabled. A toggle that is on
// means sound off: on when the referred volume (music if isMusic, else effects) is exactly 0,
// or, with isAll, when the game is muted. Vibration toggles (isVibrate) are left alone.
#include "engine/scene/Component.hpp"
#include "engine/ui/Toggle.hpp"

namespace ef::game {

class ButtonSound : public ef::Component {
    EF_COMPONENT(ButtonSound)
  public:
    ef::Ref<ef::ui::Toggle> toggle;
    bool isMusic = false;
    bool isAll = false;
    bool isVibrate = false;

    void VibrateOn(bool isOn);  // does nothing

    void Awake() override;
    void OnEnable() override;
    void VisitFields(ef::FieldVisitor& v) override;
};

}  // namespace ef::game
