#pragma once
// SliderAudio: shows the stored music volume (isMusic) or effects volume on the slider of its
// object each time it is enabled.
#include "engine/scene/Component.hpp"
#include "engine/ui/Slider.hpp"

namespace ef::game {

class SliderAudio : public ef::Component {
    EF_COMPONENT(SliderAudio)
  public:
    ef::Ref<ef::ui::Slider> slider;
    bool isMusic = false;

    void Awake() override;
    void OnEnable() override;
    void VisitFields(ef::FieldVisitor& v) override;
};

}  // namespace ef::game
