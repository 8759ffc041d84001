/*
 * Turns pause, continue and visibility events into Play and Pause calls on one audio source. The
 * game events arrive through listeners held only while the component is enabled, and visibility
 * arrives through engine callbacks. Both routes meet in PlayAudio and PauseAudio, which do nothing
 * when no source was found.
 */
#include "game/audio/AudioObject.hpp"

#include "engine/scene/Fields.hpp"
#include "engine/scene/GameObject.hpp"
#include "game/audio/ElementSound.hpp"
#include "game/core/EventDispatcher.hpp"

namespace ef::game {

void AudioObject::Awake() {
    if (!audioSource) audioSource = gameObject().GetComponent<ef::AudioSource>();
}

void AudioObject::OnEnable() {
    EventDispatcher::RegisterListener(EventID::PauseGame,
                                      MakeListener(this, &AudioObject::PauseAudio));
    EventDispatcher::RegisterListener(EventID::ContinueGame,
                                      MakeListener(this, &AudioObject::PlayAudio));
}

void AudioObject::OnDisable() {
    // Built from the same object and method as in OnEnable, so it names the listener registered
    // there.
    EventDispatcher::RemoveListener(EventID::PauseGame,
                                    MakeListener(this, &AudioObject::PauseAudio));
    EventDispatcher::RemoveListener(EventID::ContinueGame,
                                    MakeListener(this, &AudioObject::PlayAudio));
}

void AudioObject::OnBecameVisible() {
    isVisible = true;
    PlayAudio();
}

void AudioObject::OnBecameInvisible() {
    isVisible = false;
    PauseAudio();
}

void AudioObject::PlayAudio() {
    // ContinueGame also comes through here, so resuming the game does not start an object that is
    // off screen.
    if (!ElementSound::MayPlay(isVisible)) return;
    if (ef::AudioSource* s = audioSource.Get()) s->Play();
}

void AudioObject::PauseAudio() {
    if (ef::AudioSource* s = audioSource.Get()) s->Pause();
}

void AudioObject::VisitFields(ef::FieldVisitor& v) {
    v.Field("audioSource", audioSource);
}

}  // namespace ef::game
