/*
 * Launches a character that touches the spring and plays the feedback for it. Awake fills the
 * references the layout left empty and loads the boing once, so a contact finds everything ready.
 * The contact handler then works from the other object inwards: first its tag, then its
 * controller, which does the actual jump.
 */
#include "game/elements/JumpSpring.hpp"

#include "engine/physics/Collision2D.hpp"
#include "engine/platform/Paths.hpp"
#include "engine/scene/Fields.hpp"
#include "engine/scene/GameObject.hpp"
#include "game/audio/ElementSound.hpp"
#include "game/core/CoreServices.hpp"
#include "game/level/OperatedElements.hpp"
#include "game/level/PlayerController.hpp"

namespace ef::game {

void JumpSpring::Awake() {
    gameObject().tag = kSpringTag;
    if (!myAnim) myAnim = gameObject().GetComponent<ef::Animator>();
    if (!audioSource) audioSource = gameObject().GetComponent<ef::AudioSource>();
    // With no sound file named, boing_ stays null and the contact handler skips the boing.
    if (!bounceSfx.empty()) boing_ = ef::AudioClip::Load(ef::paths::Content(bounceSfx));
}

void JumpSpring::OnCollisionEnter2D(const ef::Collision2D& collision) {
    ef::GameObject* other = collision.gameObject;
    // find looks for a part of the tag and minds case, so "Player" and "PlayerIce" both pass.
    if (!other || other->tag.find(kPlayerTagPart) == std::string::npos) return;
    if (auto* character = other->GetComponent<PlayerController>()) {
        character->JumpWithSpring(jumpHeight);
        CoreServices::Get().PlaySound(kJumpSound);
        if (ef::AudioSource* source = audioSource.Get();
            source && boing_ && ElementSound::MayPlay(true))
            source->PlayOneShot(boing_);
        OperatedElements::Note(TypeName());
    }
    if (ef::Animator* anim = myAnim.Get()) anim->SetTrigger(kBounceTrigger);
}

ef::Status JumpSpring::OnBuiltFromMap(const ef::MapObjectInfo& info) {
    // Zero is turned down as well as negative values, since neither gives an upward launch.
    if (jumpHeight <= 0) return ef::Fail(info.where + ": property \"jumpHeight\" must be above 0");
    return {};
}

void JumpSpring::VisitFields(ef::FieldVisitor& v) {
    v.Field("jumpHeight", jumpHeight, {0, 100, "N·s (m/s on a 1 kg character)"});
    v.Field("bounceSfx", bounceSfx);
    v.Field("myAnim", myAnim);
    v.Field("audioSource", audioSource);
    v.Field("boingBuzz", boingBuzz);
}

}  // namespace ef::game
