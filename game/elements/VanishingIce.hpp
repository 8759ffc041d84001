#pragma once
// VanishingIce: ice that gives way under a character and comes back. A character (fire or ice)
// landing on it sets the animator bool "isBienMat"; the ice's own animation then fades it and,
// once it has gone, calls pBienMat() (the clip event "pBienMat"): the collider goes off, the
// animator stops, and after kGoneSeconds of game time the bool is cleared, the collider comes
// back and the animator starts again, which brings the ice back. The characters never take it
// as the safe ground they revive on (PlayerController).
#include <string_view>

#include "engine/anim/Animator.hpp"
#include "engine/anim/IAnimationEventReceiver.hpp"
#include "engine/scene/Component.hpp"
#include "engine/time/Routine.hpp"

namespace ef::game {

class VanishingIce final : public ef::Component, public ef::IAnimationEventReceiver {
    EF_COMPONENT(VanishingIce)
  public:
    static constexpr std::string_view kVanishBool = "isBienMat";
    static constexpr std::string_view kVanishedEvent = "pBienMat";
    static constexpr float kGoneSeconds = 7;  // seconds of game time
    // How far below the ice's top (world units) a character's feet may be and still count as
    // landing on it rather than bumping its side.
    static constexpr float kLandingTolerance = 0.15f;

    ef::Ref<ef::Animator> anim;

    void pBienMat();
    bool gone() const { return gone_; }

    void Awake() override;
    void OnCollisionEnter2D(const ef::Collision2D& collision) override;
    void OnAnimationEvent(std::string_view name) override;
    // Layout fields: anim.
    void VisitFields(ef::FieldVisitor& v) override;

  private:
    ef::Routine Return();
    bool gone_ = false;
};

}  // namespace ef::game
