#pragma once
// BridgeChain: a plank of a chain bridge whose creak follows its motion: each frame its sound's
// volume is the speed of its body (world units per second; 0 at rest, 1 and above is full).
#include "engine/audio/AudioSource.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/scene/Component.hpp"

namespace ef::game {

class BridgeChain final : public ef::Component {
    EF_COMPONENT(BridgeChain)
  public:
    ef::Ref<ef::AudioSource> audioSource;  // default: the source on this object
    ef::Ref<ef::Rigidbody2D> rigidbody;    // default: the body on this object

    void Awake() override;
    void Update() override;
    // Layout fields: audioSource, rigidbody.
    void VisitFields(ef::FieldVisitor& v) override;
};

}  // namespace ef::game
