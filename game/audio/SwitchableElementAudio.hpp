#pragma once
// SwitchableElementAudio: a level object's own sound switched by the effects setting (SetSound on
// the event bus, bool parameter) and by visibility: on screen it is enabled exactly when the stored
// effects volume is 1, off screen it is disabled.
#include <any>

#include "engine/audio/AudioSource.hpp"
#include "engine/scene/Component.hpp"

namespace ef::game {

class SwitchableElementAudio : public ef::Component {
    EF_COMPONENT(SwitchableElementAudio)
  public:
    ef::Ref<ef::AudioSource> audioSource;  // default: the source on this object
    bool isVisible = false;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnBecameVisible() override;
    void OnBecameInvisible() override;
    void VisitFields(ef::FieldVisitor& v) override;

  private:
    void OnSetSound(const std::any& param);
    void SetSourceEnabled(bool enabled);
};

}  // namespace ef::game
