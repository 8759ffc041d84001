#include "game/audio/SliderAudio.hpp"

#include "engine/scene/Fields.hpp"
#include "engine/scene/GameObject.hpp"
#include "game/audio/AudioManager.hpp"

namespace ef::game {

void SliderAudio::Awake() {
    slider = gameObject().GetComponent<ef::ui::Slider>();
}

void SliderAudio::OnEnable() {
    // Display only, like ButtonSound's toggle: the slider's handlers keep their own wiring.
    if (ef::ui::Slider* s = slider.Get())
        s->SetValueWithoutNotify(isMusic ? AudioManager::musicVolume() : AudioManager::sfxVolume());
}

void SliderAudio::VisitFields(ef::FieldVisitor& v) {
    v.Field("isMusic", isMusic);
}

}  // namespace ef::game
