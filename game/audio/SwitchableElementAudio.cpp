/*
 * Enables or disables a level object's audio source in response to the SetSound event and to
 * visibility changes. The event listener exists only between OnEnable and OnDisable. Each handler
 * works out a bool and passes it to SetSourceEnabled, so the latest one decides the source's
 * state.
 */
#include "game/audio/SwitchableElementAudio.hpp"

#include "engine/core/Log.hpp"
#include "engine/scene/Fields.hpp"
#include "engine/scene/GameObject.hpp"
#include "game/audio/ElementSound.hpp"
#include "game/core/EventDispatcher.hpp"

namespace ef::game {

void SwitchableElementAudio::Awake() {
    // A source assigned in the scene data is kept; the lookup only fills an empty reference.
    if (!audioSource) audioSource = gameObject().GetComponent<ef::AudioSource>();
}

void SwitchableElementAudio::OnEnable() {
    EventDispatcher::RegisterListener(EventID::SetSound,
                                      MakeListener(this, &SwitchableElementAudio::OnSetSound));
}

void SwitchableElementAudio::OnDisable() {
    EventDispatcher::RemoveListener(EventID::SetSound,
                                    MakeListener(this, &SwitchableElementAudio::OnSetSound));
}

void SwitchableElementAudio::OnSetSound(const std::any& param) {
    // Yields null unless the parameter holds exactly a bool, in which case the source keeps its
    // current state and a warning names the object.
    const bool* on = std::any_cast<bool>(&param);
    if (!on) {
        ef::log::Warningf("SwitchableElementAudio on \"{}\": SetSound needs a bool parameter",
                          gameObject().name);
        return;
    }
    SetSourceEnabled(*on);
}

void SwitchableElementAudio::OnBecameVisible() {
    isVisible = true;
    SetSourceEnabled(ElementSound::MayPlay(true));
}

void SwitchableElementAudio::OnBecameInvisible() {
    isVisible = false;
    SetSourceEnabled(false);
}

void SwitchableElementAudio::SetSourceEnabled(bool enabled) {
    if (ef::AudioSource* s = audioSource.Get()) ElementSound::SetSourceEnabled(*s, enabled);
}

void SwitchableElementAudio::VisitFields(ef::FieldVisitor& v) {
    v.Field("audioSource", audioSource);
}

}  // namespace ef::game
