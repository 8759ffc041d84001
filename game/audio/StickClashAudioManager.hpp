#pragma once
// StickClashAudioManager: the arena's looping attack sound, switched on during an attack
// exchange and off when it is decided. Its source is muted while the effects volume is 0.
#include <memory>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "game/core/SceneSingleton.hpp"

namespace ef::game {

class StickClashAudioManager : public SceneSingleton<StickClashAudioManager> {
    EF_COMPONENT(StickClashAudioManager)
  public:
    ef::Ref<ef::AudioSource> audioSource;  // default: the source on this object
    std::shared_ptr<ef::AudioClip> attackLoopClip;

    // (sic) the arena calls it by this name.
    void SetAtackAudioClip(bool enable);
    void CheckEnableSound();

    void Awake() override;
    void OnEnable() override;
    void VisitFields(ef::FieldVisitor& v) override;
};

}  // namespace ef::game
