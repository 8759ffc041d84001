#pragma once
// JumpSpring: a spring. A character landing on it (any collision with an object whose tag contains
// "Player") is launched by its controller's spring jump (PlayerController::JumpWithSpring,
// `jumpHeight` as the upward impulse, N·s on the character's 1 kg body, so m/s), with the
// "jump" sound and, while element sounds may play (effects volume exactly 1), the spring's own
// boing on its source. The animator's "Bounce" trigger fires for every such contact, also for a
// "Player…" object without a controller. The spring's object carries the tag "spring", by which
// a character ends its spring jump when it lands on it again.
#include <memory>
#include <string>

#include "engine/anim/Animator.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/content/IMapObjectReceiver.hpp"
#include "engine/scene/Component.hpp"

namespace ef::game {

class JumpSpring final : public ef::Component, public ef::IMapObjectReceiver {
    EF_COMPONENT(JumpSpring)
  public:
    static constexpr const char* kSpringTag = "spring";
    static constexpr const char* kPlayerTagPart = "Player";
    static constexpr const char* kJumpSound = "jump";
    static constexpr const char* kBounceTrigger = "Bounce";

    // --- layout ---------------------------------------------------------------------------
    float jumpHeight = 30;                 // upward impulse of the launch (m/s on a 1 kg character)
    std::string bounceSfx;                 // content-relative sound file of the boing
    ef::Ref<ef::Animator> myAnim;          // default: the animator on this object
    ef::Ref<ef::AudioSource> audioSource;  // default: the source on this object
    bool boingBuzz = false;  // not read by the spring; kept for the content that sets it

    void Awake() override;
    void OnCollisionEnter2D(const ef::Collision2D& collision) override;
    ef::Status OnBuiltFromMap(const ef::MapObjectInfo& info) override;
    void VisitFields(ef::FieldVisitor& v) override;

  private:
    std::shared_ptr<ef::AudioClip> boing_;
};

}  // namespace ef::game
