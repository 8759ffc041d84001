#pragma once
// PlayerController: the one implementation of the two level characters. FireController (the
// boy, tag "Player") and IceController (the girl, tag "PlayerIce") are this class with their
// column of PlayerTraits; everything else — fields, operations, feel — is shared, so a change
// to one character is a change to both.
//
// Phases, in the order the frame loop runs them:
//   physics step (FixedUpdate)  move with smoothing, choose the animation, the scripted run;
//                               then the contact handlers (deaths, keys, checkpoints, standing
//                               on things and riding them, snow, springs)
//   frame (Update)              input of the steered character and the jump, the feet probe,
//                               the landing countdown, the box probe in front
// Only the steered character (GameManager::FireSteered) reads the axes "Horizontal" and
// "Jump"; the other stands still. A jump needs ground under the feet, or to have left it less
// than kCoyoteSeconds ago without jumping; a press in the air is dropped when the character
// lands unless it came less than kJumpBufferSeconds before, while a held button jumps again as
// soon as it is grounded.
//
// Death: when its own collider (not the magnet ring on its child) meets a trigger of the
// deadly element or "black". A heart (or, once per level, the revive pet) brings the character
// back at its checkpoint or 1 above the last ground it stood on that is still safe
// (SafeGround), without control for 0.5 s; otherwise the level flow's revive page takes over
// (GameManager::Die). Victory: OpenDoorrr stops the character, MoveCenterDoor walks it
// to its door, SetWinAnimation celebrates and (unless the win freed a caged skin) shrinks it into
// the door.
//
// Every delay is on scaled game time. Tunables: game/level/PlayerTunables.hpp. The character
// calls the live level flow (GameManager: steering, the death without revive), the live level
// interface (GamePlayCanvasController: controls, the revive's heart and pet), the live
// checkpoint store (LevelManager) and, for its door, LevelElements; each only when the level
// has it. The pet: game/level/CharacterPet.hpp.
#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/physics/LayerMask.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/time/Routine.hpp"
#include "game/core/pool/PooledEffectKind.hpp"
#include "game/level/PlayerTunables.hpp"
#include "game/level/SafeGround.hpp"

namespace ef {
class Collider2D;
class Renderer;
class Rigidbody2D;
}  // namespace ef

namespace ef::game {

class CharacterPet;
class PlayerAnimationController;
class BoxDetector;

// What tells the twins apart.
struct PlayerTraits {
    const char* tag;              // the character object's tag
    bool isFire;                  // steered while GameManager.fire has this value
    const char* deadlyElement;    // the element trigger that kills
    const char* ownElement;       // the element trigger that shelters (drawn in front of it)
    bool ownElementRestoresJump;  // entering the own element gives jumping back
    const char* keyTag;
    const char* checkPointTag;  // besides "CheckPointGeneralUse"
    const char* jumpSound;
    const char* cheerSound;
    float cheerDelay;   // seconds after SetWinAnimation
    float petDoorSide;  // -1: the pet enters the door left of the character, +1: right
    PooledEffectKind deadVFX;
    PooledEffectKind reviveVFX;
    bool standingContactGrounds;  // a standing contact also sets m_Grounded
    bool strictMovingTest;        // Run / Push2 need |v| >= 0.01 (otherwise any v != 0)
    bool singletonCheck;          // a second instance destroys itself at creation
};

class PlayerController : public ef::Component {
  public:
    // --- layout and state (field names as the scenes and the level elements know them) ----
    ef::Ref<ef::GameObject> arrow;  // layout: marker over the steered character
    bool audioJump = true;          // the next jump may play its sound
    bool canJump = false;
    bool canMove = false;
    ef::Ref<ef::Collider2D> col;         // taken at creation
    float currentMovementSmoothing = 0;  // seconds
    bool forceJump = true;               // false from a death until 0.5 s after the revive
    ef::Ref<ef::GameObject> handObject;  // layout: hands shown while pushing
    bool hasKey = false;
    float horizontalMove = 0;  // raw "Horizontal" × runSpeed, this frame
    ef::Vec3 hs{};             // last safe point, 1 above the ground
    bool isAboveBox = false;   // set by the box underneath
    bool isDead = false;
    bool isDoor = false;      // set by doors and cages
    bool isJumpDown = false;  // the landing animation runs
    bool isJumping = false;
    bool isJumpWithSpring = false;
    bool isObstaclePush = false;  // a box right in front
    bool isWin = false;
    bool jump = false;          // a jump press is pending
    bool m_AirControl = false;  // layout
    bool m_FacingRight = true;
    bool m_Grounded = false;
    float m_JumpForce = player::kDefaultJumpForce;  // layout: vertical speed of a jump, m/s
    float m_MovementSmoothing = player::kDefaultMovementSmoothing;  // layout: seconds
    ef::Ref<ef::Rigidbody2D> m_Body2D;                              // taken at creation
    ef::LayerMask m_WhatIsGround;                                   // layout
    ef::Ref<ef::GameObject> Magnet;                                 // layout: magnet ring
    float normalSpeed = 0;                    // layout: the running speed factor
    ef::Ref<ef::Renderer> characterRenderer;  // taken at creation
    bool onAir = false;                       // falling without having jumped
    ef::Ref<ef::Component> pet;               // layout: the pet follower (a CharacterPet)
    ef::Ref<ef::GameObject> posPet, posPets;  // layout: anchors read by the pets
    float pushOffset = 0;                     // layout: distance of the box probe
    bool reviveByPet = false;                 // the pet or a heart revived it in this level
    float runSpeed = player::kDefaultRunSpeed;
    ef::Ref<ef::GameObject> sang;          // layout: accessory shown while in play
    ef::Ref<BoxDetector> targetBoxDetech;  // taken at creation
    ef::Vec3 targetVelocity{};
    float timeJumpDown = 0;  // seconds left of the landing
    float timeScaleRunAnim = 1;
    ef::Vec3 velocity{};               // running state of the smoothing
    ef::LayerMask whatIsObstaclePush;  // layout
    bool moveToPos = false;
    float posX = 0;
    std::function<void()> callBackMoveToPos;
    ef::Ref<PlayerAnimationController> playerAnimationControl;  // taken at creation

    const PlayerTraits& traits() const { return traits_; }
    bool IsSteered() const;
    // The level's fire (true) or ice character, found in the loaded scenes and never created;
    // nullptr when there is none.
    static PlayerController* Find(bool isFire);

    // --- operations for the level flow, the interface, doors, springs and the pet egg ------
    void SetWithChangePlayer();
    void CheckMagnet();
    void SetMagnet(bool active);
    void SetDoorAnimation(std::string_view name);
    void SetSortingOrder(bool toLower);
    void JumpWithSpring(float jumpForce);
    void OpenDoorrr();
    void DelayMoveCenterDoor();
    void MoveCenterDoor();
    void SetWinAnimation();
    void Revive();
    // Runs to x (controls hidden), then calls callBack; gives up where it stands after
    // timeMove seconds (scaled), calling callBack all the same.
    void RunToPos(float posX, std::function<void()> callBack, float timeMove);
    void SetShowOnEgg(float x, float y, float z);
    void PetOutEgg();
    void GetPet(float x, float y, float z);
    void CharacterDead();

    // Where a revive puts the character: its checkpoint when the level keeps them; else 1 above
    // the newest remembered standing place that is still safe ground (SafeGround: the whole
    // body on solid ground, at least its width from what kills it); else hs.
    ef::Vec3 RevivePoint() const;
    // The character's body as its collider gives it (width, feet to head).
    BodyShape Body() const;
    // The tags whose colliders kill this character: its deadly element and "black".
    std::vector<std::string_view> DeadlyTags() const;

    // --- lifecycle ----------------------------------------------------------------------------
    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnCollisionEnter2D(const ef::Collision2D& collision) override;
    void OnCollisionStay2D(const ef::Collision2D& collision) override;
    void OnCollisionExit2D(const ef::Collision2D& collision) override;
    void OnTriggerEnter2D(ef::Collider2D& other) override;
    void VisitFields(ef::FieldVisitor& v) override;

  protected:
    explicit PlayerController(const PlayerTraits& traits) : traits_(traits) {}
    // Whether this component is its class's scene instance (checked when traits ask for it).
    virtual bool IsSceneInstance() = 0;

  private:
    // Whether the character's own collider (not a child's, such as the magnet ring) touches it.
    bool TouchedByOwnCollider(const ef::Collider2D& other) const;
    void TryJump();
    void Move(float move);
    void Flip();
    void FaceTowards(float x);
    void AnimateByMovement();
    void AnimateByVerticalMotion();
    void StepScriptedRun();
    bool FeetOnGround() const;
    bool BoxInFront() const;
    bool IsMoving(float vx) const;
    void Play(std::string_view state, bool loop, float speed = 1);
    void ShowHands(bool visible);
    void AttachTo(const ef::Collision2D& collision);
    void StandOnSomething(const ef::Collision2D& collision);
    void DecideRevive();
    ef::Routine DelayedRevive(bool byPet);
    void EnterDoor();
    void ShowEffect(PooledEffectKind kind, ef::Vec3 at);
    CharacterPet* Pet() const;
    ef::GameObject* PetObject() const;
    bool RevivePetUsable() const;

    const PlayerTraits& traits_;
    SafeGround safeGround_;
    bool jumpHeld_ = false;       // the jump button was held last frame
    float jumpBuffer_ = 0;        // seconds a fresh press is still remembered
    float coyote_ = 0;            // seconds a jump is still allowed after leaving the ground
    float runToSecondsLeft_ = 0;  // of the scripted run (RunToPos), then it ends where it is
    ef::RoutineHandle audioJumpReset_;
};

}  // namespace ef::game
