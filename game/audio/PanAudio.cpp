/*
 * Switches an element's audio source by enabling and disabling it, driven by the SetSound event
 * and by visibility callbacks. Both routes end in SetSourceEnabled, which ignores a missing source
 * and leaves the restart decision to ElementSound.
 */
#include "game/audio/PanAudio.hpp"

#include "engine/core/Log.hpp"
#include "engine/scene/Fields.hpp"
#include "engine/scene/GameObject.hpp"
#include "game/audio/ElementSound.hpp"
#include "game/core/EventDispatcher.hpp"

namespace ef::game {

void PanAudio::Awake() {
    if (!audioSource) audioSource = gameObject().GetComponent<ef::AudioSource>();
}

void PanAudio::OnEnable() {
    EventDispatcher::RegisterListener(EventID::SetSound, MakeListener(this, &PanAudio::OnSetSound));
}

void PanAudio::OnDisable() {
    EventDispatcher::RemoveListener(EventID::SetSound, MakeListener(this, &PanAudio::OnSetSound));
}

void PanAudio::OnSetSound(const std::any& param) {
    // The pointer form of any_cast gives null on a type mismatch instead of throwing, so an int 1
    // is logged and ignored, not read as true.
    const bool* on = std::any_cast<bool>(&param);
    if (!on) {
        ef::log::Warningf("PanAudio on \"{}\": SetSound needs a bool parameter", gameObject().name);
        return;
    }
    SetSourceEnabled(*on);
}

void PanAudio::OnBecameVisible() {
    isVisible = true;
    SetSourceEnabled(ElementSound::MayPlay(true));
}

void PanAudio::OnBecameInvisible() {
    isVisible = false;
    SetSourceEnabled(false);
}

void PanAudio::SetSourceEnabled(bool enabled) {
    if (ef::AudioSource* s = audioSource.Get()) ElementSound::SetSourceEnabled(*s, enabled);
}

void PanAudio::VisitFields(ef::FieldVisitor& v) {
    v.Field("audioSource", audioSource);
}

}  // namespace ef::game
