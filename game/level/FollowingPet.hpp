#pragma once
// FollowingPet: the selected pet following its character through a level with a lazy,
// wandering motion. One sits on each character (the owner is whichever of playerFire and
// playerIce is set); the character moves, scales and shows the pet's object and calls it
// through CharacterPet on death, revive, victory and door entry.
//
// At start the body wears sprites[SelectedPet] (a pet number outside the table hides the pet
// and warns once: a pet the level has no art for is left out, not drawn wrong), the coin-pulling
// zone petMagnet shows only for the magnet pet, and the pet leaves its parent so that it trails
// behind instead of riding the character.
//
// Each physics step, unless the owner is entering its door: following (canMove) closes a
// fraction min(1, speed × step) of the way to the owner's anchor (posPets) and stops, with a
// pause of timeDelayFollowToPlayer seconds, once within `distance`; wandering (movePosRandom)
// closes the same fraction towards posRandom, ending with the same pause when it arrives
// (within 0.1) or when the anchor has gone farther than `distance`. When a pause runs out the
// pet decides: near the anchor it picks a random point around it to wander to, otherwise it
// follows. Facing turns by negating the x scale. Every time is scaled game time.
#include <random>
#include <string>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/GameObject.hpp"
#include "game/level/CharacterPet.hpp"

namespace ef {
class Skeleton2D;
class Renderer;
}  // namespace ef

namespace ef::game {

class FireController;
class IceController;
class PlayerController;

class FollowingPet final : public ef::Component, public CharacterPet {
    EF_COMPONENT(FollowingPet)
  public:
    static constexpr float kArriveDistance = 0.1f;        // world units
    static constexpr ef::Vec2 kWanderX{-1.5f, 1.5f};      // world units around the anchor
    static constexpr ef::Vec2 kWanderY{-0.5f, 1.5f};      // world units around the anchor
    static constexpr float kRevivePauseSeconds = 1.0f;    // StartRevivePlayer
    static constexpr const char* kDoorLayer = "Default";  // behind the door
    static constexpr int kDoorOrder = -7;
    static constexpr const char* kPlayLayer = "Ground";  // in front of the level
    static constexpr int kPlayOrder = 18;

    ef::Ref<FireController> playerFire;  // layout: exactly one of the two is the owner
    ef::Ref<IceController> playerIce;
    bool isFirePlayer = false;
    ef::Ref<ef::Skeleton2D> spriteView;    // layout: the pet's body
    std::vector<std::string> sprites;      // layout: skeleton name per pet number
    ef::Ref<ef::Renderer> bodyMesh;        // layout: for the drawing order (spriteView if unset)
    ef::Ref<ef::GameObject> petMagnet;     // layout: coin-pulling zone of the magnet pet
    float speed = 1;                       // fraction of the way per second
    float distance = 1.4f;                 // world units
    float timeDelayFollowToPlayer = 0.1f;  // seconds
    float timeCountDownDelay = 0;          // seconds
    bool canMove = true;
    bool movePosRandom = false;
    ef::Vec3 posRandom{};
    bool faceRight = true;
    bool isGoDoor = false;

    // CharacterPet.
    void SetLayerMoveDoor(bool toLower) override;
    void SetPetMoveDoor() override;
    void StartRevivePlayer() override;
    void SetPetMove(bool value) override { canMove = value; }
    void SetPetMoveRandom(bool value) override { movePosRandom = value; }
    void SetGoDoor(bool value) override { isGoDoor = value; }
    void HidePets();

    void Start() override;
    void FixedUpdate() override;
    void Update() override;
    void VisitFields(ef::FieldVisitor& v) override;

  private:
    PlayerController* Owner() const;
    ef::Vec3 Anchor() const;
    void StepTowards(ef::Vec3 target);
    void StartPause();
    void Decide();
    void Face(float targetX);

    // Fixed seed: a headless run of a level stays the same run every time.
    std::mt19937 random_{0x9e7u};
};

}  // namespace ef::game
