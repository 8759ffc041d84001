/*
 * Drives one looping audio source. Awake fills in the source when none was assigned, enabling sets
 * its mute flag from the effects volume, and SetAtackAudioClip starts or stops the loop. Without a
 * source, the last two do nothing.
 */
#include "game/audio/StickClashAudioManager.hpp"

#include "engine/scene/Fields.hpp"
#include "engine/scene/GameObject.hpp"
#include "game/audio/AudioManager.hpp"

namespace ef::game {

void StickClashAudioManager::Awake() {
    if (!CheckInstance()) return;
    if (!audioSource) audioSource = gameObject().GetComponent<ef::AudioSource>();
}

void StickClashAudioManager::OnEnable() {
    CheckEnableSound();
}

void StickClashAudioManager::CheckEnableSound() {
    // The flag is a snapshot: after a volume change, call this again.
    if (ef::AudioSource* s = audioSource.Get()) s->mute = AudioManager::sfxVolume() == 0.0f;
}

void StickClashAudioManager::SetAtackAudioClip(bool enable) {
    ef::AudioSource* s = audioSource.Get();
    if (!s) return;
    if (enable) {
        s->clip = attackLoopClip;
        s->loop = true;
        s->Play();
    } else {
        s->Stop();
        s->clip = nullptr;
    }
}

void StickClashAudioManager::VisitFields(ef::FieldVisitor& v) {
    v.Field("audioSource", audioSource);
}

}  // namespace ef::game
