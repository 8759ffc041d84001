/*
 * Moves the pet as a small state machine split over two callbacks: FixedUpdate moves it and ends a
 * movement by starting a countdown, Update runs the countdown down and lets Decide pick the next
 * movement. canMove, movePosRandom and timeCountDownDelay carry the state between them, and the
 * CharacterPet calls steer the pet by writing these same fields. canMove starts out true, so the
 * first movement is a follow.
 */
#include "game/level/FollowingPet.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/scene/Fields.hpp"
#include "engine/skeleton/Skeleton2D.hpp"
#include "engine/time/Time.hpp"
#include "game/core/GameConfig.hpp"
#include "game/level/FireController.hpp"
#include "game/level/IceController.hpp"

namespace ef::game {
namespace {
constexpr const char* kIdleAnimation = "idle";
}  // namespace

PlayerController* FollowingPet::Owner() const {
    if (FireController* f = playerFire.Get()) return f;
    return playerIce.Get();
}

// With no owner this is the pet's own position: the distance measures 0, so Decide picks wandering
// instead of following.
ef::Vec3 FollowingPet::Anchor() const {
    const PlayerController* owner = Owner();
    if (!owner) return transform().position();
    if (const ef::GameObject* a = owner->posPets.Get()) return a->transform().position();
    return owner->transform().position();
}

void FollowingPet::Start() {
    isFirePlayer = playerFire.Get() != nullptr;
    isGoDoor = false;
    const int pet = GameConfig::SelectedPet();
    if (pet < 0) return;  // no pet yet: the character keeps the object hidden
    if (pet >= static_cast<int>(sprites.size())) {
        ef::log::Warningf(
            "FollowingPet on \"{}\": pet {} has no skeleton here ({} known); the pet stays hidden",
            gameObject().name, pet, sprites.size());
        gameObject().SetActive(false);
        return;
    }
    if (ef::Skeleton2D* body = spriteView.Get()) {
        body->ClearTracks();
        if (body->Load(sprites[static_cast<size_t>(pet)]))
            body->SetAnimation(0, kIdleAnimation, true);
    }
    if (ef::GameObject* zone = petMagnet.Get()) zone->SetActive(pet == GameConfig::idPetMagnet);
    // Both early returns above come before this, so a pet that stays hidden remains a child of its
    // character.
    transform().SetParent(nullptr, true);
}

void FollowingPet::HidePets() {
    gameObject().SetActive(false);
}

void FollowingPet::SetLayerMoveDoor(bool toLower) {
    ef::Renderer* r = bodyMesh.Get();
    if (!r) r = spriteView.Get();
    if (!r) return;
    r->sortingLayerName = toLower ? kDoorLayer : kPlayLayer;
    r->sortingOrder = toLower ? kDoorOrder : kPlayOrder;
}

// With a distance of 0 any gap counts as too far, so FixedUpdate keeps closing in until the pet
// sits on the anchor itself.
void FollowingPet::SetPetMoveDoor() {
    distance = 0;
    canMove = true;
}

void FollowingPet::StartRevivePlayer() {
    timeCountDownDelay = kRevivePauseSeconds;
}

// The step is a share of the remaining way, so the pet slows down as it nears. With speed 1 and a
// physics step of 0.02 s, a gap of 5 units shrinks by 0.1. The cap at 1 keeps a high speed from
// overshooting the target.
void FollowingPet::StepTowards(ef::Vec3 target) {
    const float t = std::min(1.0f, speed * ef::Time::FixedDeltaTime());
    const ef::Vec3 p = transform().position();
    transform().SetPosition(p + (target - p) * t);
}

void FollowingPet::StartPause() {
    timeCountDownDelay = timeDelayFollowToPlayer;
}

void FollowingPet::FixedUpdate() {
    if (isGoDoor) return;
    const ef::Vec3 anchor = Anchor();
    if (canMove) {
        if (ef::Vec3::Distance(transform().position(), anchor) > distance) {
            StepTowards(anchor);
        } else {
            canMove = false;
            StartPause();
        }
        Face(anchor.x);
    }
    if (movePosRandom) {
        StepTowards(posRandom);
        if (ef::Vec3::Distance(transform().position(), posRandom) < kArriveDistance) {
            movePosRandom = false;
            StartPause();
        }
        if (ef::Vec3::Distance(transform().position(), anchor) > distance) {
            movePosRandom = false;
            StartPause();
        }
    }
}

// A countdown of 0 means that no pause is running. The value crosses 0 once per pause, so Decide
// runs once for each.
void FollowingPet::Update() {
    if (timeCountDownDelay <= 0) return;
    timeCountDownDelay -= ef::Time::DeltaTime();
    if (timeCountDownDelay > 0) return;
    timeCountDownDelay = 0;
    if (!isGoDoor) Decide();
}

void FollowingPet::Decide() {
    const ef::Vec3 anchor = Anchor();
    if (ef::Vec3::Distance(transform().position(), anchor) <= distance) {
        // For an anchor at (10, 2) the point falls within x 8.5 to 11.5 and y 1.5 to 3.5.
        std::uniform_real_distribution<float> dx(kWanderX.x, kWanderX.y);
        std::uniform_real_distribution<float> dy(kWanderY.x, kWanderY.y);
        const float x = anchor.x + dx(random_);
        const float y = anchor.y + dy(random_);
        posRandom = {x, y, 0};
        movePosRandom = true;
        Face(posRandom.x);
    } else {
        canMove = true;
    }
}

// The flag and the sign of the x scale change together here, so they stay in step. A target at the
// same x changes nothing.
void FollowingPet::Face(float targetX) {
    const float x = transform().position().x;
    if ((targetX > x && !faceRight) || (targetX < x && faceRight)) {
        faceRight = !faceRight;
        ef::Vec3 s = transform().localScale();
        s.x = -s.x;
        transform().SetLocalScale(s);
    }
}

void FollowingPet::VisitFields(ef::FieldVisitor& v) {
    v.Field("playerFire", playerFire);
    v.Field("playerIce", playerIce);
    v.Field("spriteView", spriteView);
    v.Field("sprites", sprites);
    v.Field("bodyMesh", bodyMesh);
    v.Field("petMagnet", petMagnet);
    v.Field("speed", speed, {0, 100, "1/s"});
    v.Field("distance", distance, {0, 20, "m"});
    v.Field("timeDelayFollowToPlayer", timeDelayFollowToPlayer, {0, 10, "s"});
}

}  // namespace ef::game
