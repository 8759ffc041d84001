/*
 * Pushes the box against the steering of the character on top and fits its sound to its speed. The
 * collision callbacks record who touches the box and whether from above; FixedUpdate reads that
 * record and applies the force. checkUp gates the push and isPlayerCollision the sound, so a
 * character at the side can make a moving box audible without driving it.
 */
#include "game/elements/SlidingBox.hpp"

#include "engine/input/Input.hpp"
#include "engine/physics/Collision2D.hpp"
#include "engine/scene/Fields.hpp"
#include "engine/time/Time.hpp"
#include "game/audio/AudioManager.hpp"
#include "game/level/OperatedElements.hpp"
#include "game/level/PlayerController.hpp"

namespace ef::game {
namespace {

constexpr std::string_view kTagFire = "Player";
constexpr std::string_view kTagIce = "PlayerIce";
constexpr std::string_view kHorizontal = "Horizontal";

bool IsCharacterTag(const std::string& tag) {
    return tag == kTagFire || tag == kTagIce;
}

}  // namespace

void SlidingBox::VisitFields(ef::FieldVisitor& v) {
    v.Field("speed", speed, {0, 1e6f, "N/s"});
    v.Field("rigidBody", rigidBody);
    v.Field("audioSource", audioSource);
}

void SlidingBox::Awake() {
    if (!rigidBody) rigidBody = gameObject().GetComponent<ef::Rigidbody2D>();
    if (!audioSource) audioSource = gameObject().GetComponent<ef::AudioSource>();
}

PlayerController* SlidingBox::Rider() const {
    return player ? player->GetComponent<PlayerController>() : nullptr;
}

void SlidingBox::FixedUpdate() {
    ef::Rigidbody2D* body = rigidBody.Get();
    const PlayerController* rider = Rider();
    if (body && checkUp && targetBoxDetech && targetBoxDetech->IsCollisionBox() && rider &&
        rider->IsSteered()) {
        const float input = ef::Input::GetAxisRaw(kHorizontal);
        // With speed 7000 and a step of 0.02 s the push is 140 newtons.
        const float push = speed * ef::Time::DeltaTime();
        if (input > 0) body->AddForce({-push, 0});
        if (input < 0) body->AddForce({push, 0});
        if (input != 0) OperatedElements::Note(TypeName());
    }
    if (ef::AudioSource* source = audioSource.Get()) {
        // The stored volume is read only while someone touches the box: it is a store lookup.
        const bool sounding = isPlayerCollision && body && AudioManager::sfxVolume() != 0;
        // The cap keeps the volume within 0 to 1: a box moving at 0.4 plays at 0.4, one moving at
        // 3 plays at 1.
        source->volume = sounding ? std::min(body->velocity().Length(), 1.0f) : 0.0f;
    }
}

void SlidingBox::OnCollisionEnter2D(const ef::Collision2D& collision) {
    if (!collision.gameObject || !IsCharacterTag(collision.gameObject->tag)) return;
    ef::GameObject* character = collision.gameObject;
    player = character;
    isPlayerCollision = true;
    BoxPosY = transform().position().y;
    // With the box at y = 2, a character at 2.05 is beside it and stops here, with player and
    // isPlayerCollision already set; one at 2.3 goes on to count as standing on top.
    if (character->transform().position().y < BoxPosY + kOnTopMargin) return;
    targetBoxDetech = character->GetComponent<BoxDetector>();
    checkUp = true;
    if (auto* c = character->GetComponent<PlayerController>()) c->isAboveBox = true;
}

void SlidingBox::OnCollisionStay2D(const ef::Collision2D& collision) {
    // A substring match, so "PlayerIce" passes too. It raises the flag again when one character
    // has left while the other still touches the box.
    if (collision.gameObject && collision.gameObject->tag.find(kTagFire) != std::string::npos)
        isPlayerCollision = true;
}

void SlidingBox::OnCollisionExit2D(const ef::Collision2D& collision) {
    if (!collision.gameObject || !IsCharacterTag(collision.gameObject->tag)) return;
    ef::GameObject* character = collision.gameObject;
    isPlayerCollision = false;
    // player stays set after the exit, so this flag is what stops FixedUpdate from pushing for a
    // character that has gone.
    checkUp = false;
    if (targetBoxDetech && &targetBoxDetech->gameObject() == character) targetBoxDetech = nullptr;
    if (auto* c = character->GetComponent<PlayerController>()) c->isAboveBox = false;
}

}  // namespace ef::game
