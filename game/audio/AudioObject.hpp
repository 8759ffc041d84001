#pragma once
// AudioObject: a level object's own sound that pauses with the game (PauseGame / ContinueGame
// on the event bus) and while the object is off screen; it plays only under the element-sound
// rule (on screen, effects volume exactly 1).
#include "engine/audio/AudioSource.hpp"
#include "engine/scene/Component.hpp"

namespace ef::game {

class AudioObject : public ef::Component {
    EF_COMPONENT(AudioObject)
  public:
    ef::Ref<ef::AudioSource> audioSource;  // default: the source on this object
    bool isVisible = false;

    void PlayAudio();
    void PauseAudio();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnBecameVisible() override;
    void OnBecameInvisible() override;
    void VisitFields(ef::FieldVisitor& v) override;
};

}  // namespace ef::game
