/*
 * Runs one level character from input to animation, through contacts, death, revival and the walk
 * into the victory door. Update reads the input, starts jumps and probes the ground and the box
 * ahead; FixedUpdate turns the stored input into velocity and then picks the animation from the
 * flags left by Update and the contact handlers. The flags canMove, canJump and forceJump gate
 * control, while isWin and moveToPos keep the movement animations from overriding scripted ones.
 * Death freezes the body, a delayed decision follows, and Revive places the character and later
 * returns control. The differences between fire and ice come from traits_.
 */
#include "game/level/PlayerController.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.hpp"
#include "engine/input/Input.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Collision2D.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/scene/Fields.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/time/Time.hpp"
#include "engine/tween/Tween.hpp"
#include "game/core/APIExtension.hpp"
#include "game/core/CoreServices.hpp"
#include "game/core/EventDispatcherExtension.hpp"
#include "game/core/GameConfig.hpp"
#include "game/core/UIManager.hpp"
#include "game/core/pool/PoolingManager.hpp"
#include "game/level/BoxDetector.hpp"
#include "game/level/CharacterPet.hpp"
#include "game/level/CharacterState.hpp"
#include "game/level/FireController.hpp"
#include "game/level/GameManager.hpp"
#include "game/level/GamePlayCanvasController.hpp"
#include "game/level/IceController.hpp"
#include "game/level/LevelElements.hpp"
#include "game/level/LevelManager.hpp"
#include "game/level/PlayerAnimationController.hpp"
#include "game/level/PlayerTunables.hpp"
#include "game/services/API.hpp"

namespace ef::game {

using namespace player;

namespace {

// Tags are compared as exact text, so the spelling and case must match the level data: "Jet" and
// "jet" are different tags.
constexpr std::string_view kBlackTag = "black";
constexpr std::string_view kJetTag = "Jet";
constexpr std::string_view kBoxTag = "box";
constexpr std::string_view kSnowTag = "snow";
constexpr std::string_view kFreezeTag = "freeze";
constexpr std::string_view kFinishTag = "Finish";
constexpr std::string_view kSpringTag = "spring";
constexpr std::string_view kGifTag = "Gif";
constexpr std::string_view kPlatformMoveTag = "PlatformMove";
constexpr std::string_view kGeneralCheckPointTag = "CheckPointGeneralUse";
// The vanishing ice of the snow levels: never a safe point to come back to.
constexpr std::string_view kVanishingIceType = "VanishingIce";

// Touching either of these surfaces blocks jumping; OnCollisionExit2D lifts the block.
bool IsCold(std::string_view tag) {
    return tag == kSnowTag || tag == kFreezeTag;
}

// Compares type names, so this file needs no header for the ice. A component already marked for
// destruction no longer counts.
bool CarriesVanishingIce(const ef::GameObject& object) {
    for (const auto& c : object.components())
        if (!c->IsDestroyRequested() && c->TypeName() == kVanishingIceType) return true;
    return false;
}

// An empty reference is accepted and ignored, so optional layout objects need no check at the
// call.
void SetActive(const ef::Ref<ef::GameObject>& object, bool active) {
    if (ef::GameObject* o = object.Get()) o->SetActive(active);
}

// Two contacts level with each other mean a flat surface underfoot; one at the feet and one higher
// up, as against a wall, do not.
bool SameHeight(const ef::ContactPoint2D& a, const ef::ContactPoint2D& b) {
    return std::fabs(a.point.y - b.point.y) <= kSameHeightTolerance;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Set-up

void PlayerController::Awake() {
    // A duplicate leaves before any reference is cached or the pet is touched, so it changes
    // nothing in the scene but itself.
    if (traits_.singletonCheck && !IsSceneInstance()) {
        ef::log::Warningf("{} on \"{}\": a second one in the scene; it removes itself", TypeName(),
                          gameObject().name);
        ef::GameObject::Destroy(this);
        return;
    }
    ef::GameObject& self = gameObject();
    col = self.GetComponent<ef::Collider2D>();
    m_Body2D = self.GetComponent<ef::Rigidbody2D>();
    playerAnimationControl = self.GetComponent<PlayerAnimationController>();
    characterRenderer = self.GetComponentInChildren<ef::Renderer>(true);
    targetBoxDetech = self.GetComponent<BoxDetector>();
    if (!m_Body2D || !col)
        ef::log::Errorf("{} on \"{}\" needs a Rigidbody2D and a collider on its object", TypeName(),
                        self.name);
    // A negative selection means no pet, so index 0 already shows one.
    if (ef::GameObject* p = PetObject()) p->SetActive(GameConfig::SelectedPet() >= 0);
}

void PlayerController::Start() {
    isDead = false;
    hasKey = false;
    canJump = true;
    canMove = true;
    // Also set again by each steered frame, before the axis is scaled.
    runSpeed = normalSpeed;
    Play(CharacterState::Idle, true);
}

// Returns null without a scene manager or when the scene has no such character; callers must
// check.
PlayerController* PlayerController::Find(bool isFire) {
    ef::SceneManager* sm = ef::SceneManager::Instance();
    if (!sm) return nullptr;
    if (isFire) return sm->FindObjectOfType<FireController>(true);
    return sm->FindObjectOfType<IceController>(true);
}

bool PlayerController::IsSteered() const {
    // Both sides are booleans, so of a fire and an ice character exactly one is steered at a time:
    // with FireSteered() false, only the one whose isFire is false matches.
    return GameManager::FireSteered() == traits_.isFire;
}

// ---------------------------------------------------------------------------------------------
// Each frame: input, jump, feet and box probes

void PlayerController::Update() {
    const float dt = ef::Time::DeltaTime();
    // A character that is not steered, or has lost canMove, goes to the other branch, which clears
    // all input state so that no old press fires when control returns.
    if (IsSteered() && gameObject().activeInHierarchy() && canMove) {
        runSpeed = normalSpeed;
        horizontalMove = ef::Input::GetAxisRaw("Horizontal") * runSpeed;
        const bool held = ef::Input::GetAxisRaw("Jump") >= kJumpPressed;
        // A fresh press is remembered a moment, so one made just before landing still jumps.
        if (held && !jumpHeld_) jumpBuffer_ = kJumpBufferSeconds;
        // Remembers this frame's state so that only the change from released to held fills the
        // buffer.
        jumpHeld_ = held;
        // A pending press waits for the ground; the next physics step on the ground drops it,
        // unless the press is fresh enough for the buffer.
        if (!jump) {
            // Takes the held state, not just a new press, so keeping the button down jumps again
            // after a landing has cleared the flag.
            jump = held;
            TryJump();
        } else if (jumpBuffer_ > 0) {
            TryJump();
        }
    } else {
        horizontalMove = 0;
        jump = false;
        jumpHeld_ = false;
        jumpBuffer_ = 0;
    }

    // Refreshed after TryJump, so a jump is judged by the previous frame's probe or by a contact
    // that has set m_Grounded since.
    m_Grounded = FeetOnGround();
    // Coyote time: a character that has just run off an edge may still jump; one that is
    // rising from its own jump may not jump again.
    if (m_Grounded && !isJumping)
        coyote_ = kCoyoteSeconds;
    else
        coyote_ = std::max(0.0f, coyote_ - dt);
    // Counted down after TryJump has had its chance, so a new press is tested with its full time
    // left.
    jumpBuffer_ = std::max(0.0f, jumpBuffer_ - dt);

    // While this runs, AnimateByMovement does not request Idle, which would cut the landing
    // animation short.
    if (isJumpDown) {
        timeJumpDown -= dt;
        if (timeJumpDown <= 0) isJumpDown = false;
    }

    // Read by AnimateByMovement in the following physics steps to choose between pushing and
    // running.
    isObstaclePush = BoxInFront();
}

// Tests a short horizontal segment through the character's origin, which lies at its feet. The
// width lets a character with its centre just past an edge still count as standing.
bool PlayerController::FeetOnGround() const {
    const ef::Vec2 p = transform().position().xy();
    const ef::Vec2 a{p.x - kGroundCheckHalfWidth, p.y}, b{p.x + kGroundCheckHalfWidth, p.y};
    // The usual layout keeps the characters off the ground layers: one query, no list.
    if (!m_WhatIsGround.Contains(gameObject().layer))
        return ef::Physics2D::OverlapSegment(a, b, m_WhatIsGround) != nullptr;
    // With the character's own layer among the ground layers, its own colliders would be found too
    // and it would stand on itself; hits on its own body are therefore skipped.
    const ef::Rigidbody2D* own = m_Body2D.Get();
    for (ef::Collider2D* c : ef::Physics2D::OverlapSegmentAll(a, b, m_WhatIsGround))
        if (!own || c->attachedRigidbody() != own) return true;
    return false;
}

// The probe point lies pushOffset ahead and pushOffset up. At (2, 1) with an offset of 0.5 it is
// (2.5, 1.5) when facing right and (1.5, 1.5) when facing left.
bool PlayerController::BoxInFront() const {
    const ef::Vec2 p = transform().position().xy();
    const ef::Vec2 probe{p.x + (m_FacingRight ? pushOffset : -pushOffset), p.y + pushOffset};
    for (ef::Collider2D* c : ef::Physics2D::OverlapPointAll(probe, whatIsObstaclePush))
        if (c->CompareTag(kBoxTag)) return true;
    return false;
}

// Jumps only with footing, a wish to jump and both permissions. canJump is switched by surfaces
// and scripts, while forceJump is held off from death until control returns after a revive.
void PlayerController::TryJump() {
    const bool wants = jump || jumpBuffer_ > 0;
    const bool footing = m_Grounded || (coyote_ > 0 && !isJumping);
    if (!(footing && wants && canJump && forceJump)) return;
    ef::Rigidbody2D* body = m_Body2D.Get();
    if (!body) return;
    // The vertical speed is replaced, not added to, so a late jump off an edge at -2 m/s rises as
    // fast as one from the ground.
    body->SetVelocity({body->velocity().x, m_JumpForce});
    // All three are used up together; a leftover buffer or coyote time could start a second jump
    // from the same press.
    jump = false;
    jumpBuffer_ = 0;
    coyote_ = 0;
    // The flag limits only the sound: jumps within the cooldown still happen, silently.
    if (audioJump) {
        audioJump = false;
        StopRoutine(audioJumpReset_);
        audioJumpReset_ = Invoke([this] { audioJump = true; }, kJumpSoundCooldown);
        CoreServices::Get().PlaySound(traits_.jumpSound);
    }
    // Off a moving platform: the jump is the character's own.
    transform().SetParent(nullptr);
    Play(CharacterState::JumpUp, false);
    // Cleared so that the next landing can start its own animation, which requires this flag to be
    // false.
    isJumpDown = false;
    isJumping = true;
}

// ---------------------------------------------------------------------------------------------
// Each physics step: movement, animation, the scripted run

void PlayerController::FixedUpdate() {
    // The input is scaled by the step length, and Move uses the result as a speed: with a
    // normalSpeed of 400 and a step of 0.02 s, full input asks for 8 m/s.
    Move(horizontalMove * ef::Time::FixedDeltaTime());
    // A scripted run keeps its run animation: the run is not the body's own movement.
    if (!isWin && !moveToPos) {
        AnimateByMovement();
        AnimateByVerticalMotion();
    }
    // Runs last, so when the run ends here its Idle and its callback are not followed by another
    // animation choice in the same step.
    if (moveToPos) StepScriptedRun();
}

// Eases the horizontal speed towards move and turns the character to match. Without canMove, or in
// the air without m_AirControl, it returns early and targetVelocity keeps its last value.
void PlayerController::Move(float move) {
    const float dt = ef::Time::FixedDeltaTime();
    const bool moving = move != 0;
    // The smoothing time is itself eased, towards 0 when there is no input so that stopping is
    // crisp. From 0 towards 0.1 with a factor of 0.2, one step gives 0.02.
    currentMovementSmoothing =
        ef::Lerp(currentMovementSmoothing, moving ? m_MovementSmoothing : 0.0f,
                 ef::Clamp01((moving ? kSmoothingEaseInRate : kSmoothingEaseOutRate) * dt));

    ef::Rigidbody2D* body = m_Body2D.Get();
    if (!body || !canMove || !(m_Grounded || m_AirControl)) return;
    const ef::Vec2 v = body->velocity();
    targetVelocity = {move, v.y, 0};
    // The vertical target is the current vertical speed, so only x is smoothed; velocity.y
    // stays at rest.
    const float vx = ef::SmoothDamp(v.x, move, velocity.x, currentMovementSmoothing, dt);
    body->SetVelocity({vx, v.y});
    // A move of 0 matches neither case, so a standing character keeps its facing.
    if ((move > 0 && !m_FacingRight) || (move < 0 && m_FacingRight)) Flip();
}

// Mirrors by negating the x scale and keeps its size: 0.8 becomes -0.8. The flag and the sign must
// change together, since the box probe relies on the flag.
void PlayerController::Flip() {
    m_FacingRight = !m_FacingRight;
    ef::Vec3 scale = transform().localScale();
    scale.x = -scale.x;
    transform().SetLocalScale(scale);
}

// An x equal to the current position causes no turn.
void PlayerController::FaceTowards(float x) {
    const float here = transform().position().x;
    if ((x > here && !m_FacingRight) || (x < here && m_FacingRight)) Flip();
}

bool PlayerController::IsMoving(float vx) const {
    // The strict test ignores tiny leftover speeds; the other counts anything but exact zero as
    // moving.
    return traits_.strictMovingTest ? std::fabs(vx) >= kMovingThreshold : vx != 0;
}

// Chooses Push, Push2, Run or Idle from the wanted speed, not the body's real one, so a character
// held back by a heavy box still shows effort.
void PlayerController::AnimateByMovement() {
    const float v = targetVelocity.x;
    const float speed = std::fabs(v);
    // The track speed follows the running speed; below the minimum it stays at 1, so slow movement
    // does not nearly freeze the animation.
    timeScaleRunAnim = speed >= kRunAnimMinSpeed ? speed * kRunAnimSpeedPerVelocity : 1.0f;
    const bool inAir = isJumping || onAir;

    if (isObstaclePush) {
        if (inAir) return;
        // In front of a box the threshold applies to both characters, whatever strictMovingTest
        // says.
        if (speed >= kMovingThreshold) {
            if (canMove) {
                ShowHands(true);
                Play(CharacterState::Push, true, timeScaleRunAnim);
            }
            return;
        }
        // A landing or door animation is left to play; Idle would replace it on the next step.
        if (isJumpDown || isDoor) return;
        ShowHands(false);
        Play(CharacterState::Idle, true);
        return;
    }

    ShowHands(false);
    // In the air AnimateByVerticalMotion has the say, so nothing is requested here.
    if (inAir) return;
    if (IsMoving(v)) {
        if (canMove) {
            const BoxDetector* box = targetBoxDetech.Get();
            // Push2 needs both the flag and the detector's confirmation; without a BoxDetector the
            // character simply runs.
            const bool onBox = isAboveBox && box && box->IsCollisionBox();
            Play(onBox ? CharacterState::Push2 : CharacterState::Run, true, timeScaleRunAnim);
        }
        return;
    }
    if (isJumpDown || isDoor) return;
    Play(CharacterState::Idle, true);
}

// Handles landing and falling. It runs after AnimateByMovement, so its request is the one that
// stands when both make one in a step.
void PlayerController::AnimateByVerticalMotion() {
    const ef::Rigidbody2D* body = m_Body2D.Get();
    const float vy = body ? body->velocity().y : 0.0f;
    PlayerAnimationController* anim = playerAnimationControl.Get();
    if (m_Grounded) {
        // Drops a press that is still pending on the ground. A fresh one survives in jumpBuffer_,
        // which TryJump also accepts.
        jump = false;
        // Just after take-off the feet probe can still overlap the ground; without this check the
        // jump would count as landed at once.
        if (vy > kLandingMaxRiseSpeed) return;  // still leaving the ground
        if (isJumping) {
            isJumping = false;
            if (!isJumpDown) {
                isJumpDown = true;
                // Without an animation controller or the clip the duration is 0, and only the
                // extra time holds back Idle.
                timeJumpDown =
                    (anim ? anim->GetTimeDurationAnimation(CharacterState::JumpDown) : 0) +
                    kJumpDownExtraSeconds;
                Play(CharacterState::JumpDown, false, kJumpDownAnimSpeed);
            }
        }
        // When a jump began during a fall, both flags can be set at landing. JumpDown has then
        // already set isJumpDown, so this block clears onAir without starting AirOff over it.
        if (onAir) {
            ShowHands(false);
            onAir = false;
            if (!isJumpDown) {
                isJumpDown = true;
                timeJumpDown = anim ? anim->GetTimeDurationAnimation(CharacterState::AirOff) : 0;
                Play(CharacterState::AirOff, false, kAirOffAnimSpeed);
            }
        }
    } else if (std::fabs(vy) >= kAirOnFallSpeed && !isJumping) {
        // Uses the absolute speed, so a launch that is not the character's own jump, such as from
        // a spring, shows this animation on the way up as well as down.
        onAir = true;
        Play(CharacterState::AirOn, true);
    }
}

void PlayerController::StepScriptedRun() {
    const ef::Vec3 p = transform().position();
    // MoveTowards never overshoots and returns the target itself once within reach: from 4.9
    // towards 5 with a step of 0.2 it gives exactly 5, so the exact comparison with posX below can
    // end the run.
    const float x = ef::MoveTowards(p.x, posX, kScriptedRunSpeed * ef::Time::FixedDeltaTime());
    transform().SetPosition({x, p.y, 0});
    runToSecondsLeft_ -= ef::Time::FixedDeltaTime();
    // A wall between the character and x would keep it running forever with the controls
    // hidden: after its time the run ends where the character stands.
    if (x != posX && runToSecondsLeft_ > 0) return;
    // The callback runs on arrival and on timeout alike, so it must not assume that the character
    // stands at posX.
    moveToPos = false;
    Play(CharacterState::Idle, true);
    canJump = true;
    canMove = true;
    if (callBackMoveToPos) callBackMoveToPos();
}

// Starts a run that StepScriptedRun carries out by moving the transform. For a dead character
// nothing starts and callBack is never called.
void PlayerController::RunToPos(float x, std::function<void()> callBack, float timeMove) {
    if (isDead) return;
    if (GamePlayCanvasController* hud = GamePlayCanvasController::Live())
        hud->SetActiveControlUIGameplay(false);
    FaceTowards(x);
    // With canMove off, Update zeroes the input and Move leaves the velocity alone, so neither
    // works against the scripted steps.
    canJump = false;
    canMove = false;
    if (ef::Rigidbody2D* body = m_Body2D.Get()) {
        body->SetVelocity({});
        body->SetAngularVelocity(0);
    }
    Play(CharacterState::Run, true);
    posX = x;
    callBackMoveToPos = std::move(callBack);
    runToSecondsLeft_ = timeMove;
    moveToPos = true;
}

// ---------------------------------------------------------------------------------------------
// Contacts

// The magnet ring is a trigger on a child and rides this body, so its contacts reach these
// handlers as well; a pool or a key that only the ring overlaps is none of the character's
// business. Only what the character's own collider touches counts.
bool PlayerController::TouchedByOwnCollider(const ef::Collider2D& other) const {
    // Without a collider of its own the character reacts to no trigger.
    const ef::Collider2D* own = col.Get();
    return own && own->IsTouching(other);
}

void PlayerController::OnTriggerEnter2D(ef::Collider2D& other) {
    if (!TouchedByOwnCollider(other)) return;
    const std::string& tag = other.gameObject().tag;
    // Death is tested first and ends the handler, so a deadly touch cannot also collect a key or
    // set a checkpoint.
    if (tag == traits_.deadlyElement || tag == kBlackTag) {
        CharacterDead();
        return;
    }
    // The character stays drawn in front of its own element: behind a pool the player loses
    // sight of it while it wades through.
    if (tag == traits_.ownElement && traits_.ownElementRestoresJump) {
        canJump = true;
        runSpeed = normalSpeed;
    }
    if (tag == traits_.keyTag) hasKey = true;
    if (tag == traits_.checkPointTag || tag == kGeneralCheckPointTag)
        if (LevelManager* store = LevelManager::Live())
            store->SetCheckPoint(traits_.isFire, other.gameObject());
    // Ends the jump state, so that fast vertical movement in the jet is shown as AirOn rather than
    // treated as a jump.
    if (tag == kJetTag) {
        isJumpDown = false;
        isJumping = false;
    }
}

void PlayerController::OnCollisionEnter2D(const ef::Collision2D& collision) {
    // Contacts made by other colliders on the same body are ignored here, as they are for
    // triggers.
    if (!collision.gameObject || collision.otherCollider != col.Get()) return;
    const std::string& tag = collision.gameObject->tag;
    const float feet = transform().position().y;
    const auto points = collision.contacts();

    // Boxes are left out: they never become the parent, and the test further down grounds the
    // character on them.
    if (collision.enabled && tag != kBoxTag) {
        bool standing = false;
        // A single contact must be low and not purely sideways, or brushing a wall at foot height
        // would count as standing.
        if (points.size() == 1)
            standing = points[0].point.y < feet + kStandingContactHeight && points[0].normal.y != 0;
        else if (points.size() == 2)
            standing = SameHeight(points[0], points[1]) &&
                       points[0].point.y < feet + kStandingContactHeight;
        if (standing) StandOnSomething(collision);
    }
    // Repeated while the contact lasts, since other code may set canJump in between. On two
    // adjoining cold pieces, leaving one allows jumping until the contact with the other blocks it
    // again.
    if (IsCold(tag)) canJump = false;
    if (tag == kBoxTag && points.size() == 1 && points[0].point.y < feet + kContactSkin)
        m_Grounded = true;
}

void PlayerController::OnCollisionStay2D(const ef::Collision2D& collision) {
    if (!collision.gameObject || collision.otherCollider != col.Get()) return;
    const std::string& tag = collision.gameObject->tag;
    const float feet = transform().position().y;
    const auto points = collision.contacts();

    if (IsCold(tag)) canJump = false;
    if (tag == kBoxTag && points.size() == 1 && points[0].point.y < feet + kContactSkin)
        m_Grounded = true;

    // None of these is ground to come back to or to ride on, so the rest of the handler is
    // skipped.
    if (!collision.enabled || tag == kBoxTag || tag == traits_.deadlyElement || tag == kBlackTag ||
        tag == kGifTag)
        return;
    const ef::Rigidbody2D* body = m_Body2D.Get();
    // A rising body is leaving the surface. Without this test the contact could attach it again
    // right after TryJump had detached it, and ground it in mid-jump.
    const bool settled = !body || body->velocity().y <= kStandingMaxRiseSpeed;
    const auto rememberSafePoint = [&](const ef::ContactPoint2D& p) {
        if (CarriesVanishingIce(*collision.gameObject)) return;
        // hs is the simple fallback and is noted even while rising; safeGround_ takes only settled
        // points of a living character, because RevivePoint prefers it.
        hs = {p.point.x, p.point.y + kSafePointRaise, 0};
        if (settled && !isDead) safeGround_.Note({transform().position().x, p.point.y});
    };
    if (points.size() == 1 && points[0].point.y < feet + kContactSkin) {
        rememberSafePoint(points[0]);
        if (settled && points[0].normal.y != 0) StandOnSomething(collision);
    } else if (points.size() == 2 && SameHeight(points[0], points[1]) &&
               points[0].point.y < feet + kContactSkin && settled) {
        rememberSafePoint(points[0]);
        StandOnSomething(collision);
    }
}

void PlayerController::OnCollisionExit2D(const ef::Collision2D& collision) {
    if (!collision.gameObject || collision.otherCollider != col.Get()) return;
    const std::string& tag = collision.gameObject->tag;
    // Leaving a surface other than the current parent must not detach the character, as when it
    // steps from one platform to the next and already rides the new one.
    const bool fromParent = collision.transform && transform().parent() == collision.transform;
    if ((fromParent && collision.enabled) || tag == kPlatformMoveTag)
        transform().SetParent(nullptr);
    if (IsCold(tag)) {
        canJump = true;
        runSpeed = normalSpeed;
    }
    // Arms JumpWithSpring again; until this exit, further calls launch nothing.
    if (tag == kSpringTag) isJumpWithSpring = false;
}

void PlayerController::StandOnSomething(const ef::Collision2D& collision) {
    AttachTo(collision);
    // A contact can ground the character between two frames, until the next feet probe in Update
    // overwrites the flag.
    if (traits_.standingContactGrounds) m_Grounded = true;
}

// As a child of what it stands on, the character is carried along. The listed surfaces never
// become its parent.
void PlayerController::AttachTo(const ef::Collision2D& collision) {
    const std::string& tag = collision.gameObject->tag;
    if (tag == kSnowTag || tag == kFinishTag || tag == traits_.ownElement) return;
    if (collision.transform) transform().SetParent(collision.transform);
}

// ---------------------------------------------------------------------------------------------
// Operations for the level flow, the interface and the elements

void PlayerController::SetWithChangePlayer() {
    // Stops only the sideways drift; a character left in mid-air keeps falling.
    if (ef::Rigidbody2D* body = m_Body2D.Get()) body->SetVelocity({0, body->velocity().y});
}

void PlayerController::CheckMagnet() {
    SetMagnet(GamePlayCanvasController::LevelMagnetTime() > 0);
}

void PlayerController::SetMagnet(bool active) {
    SetActive(Magnet, active);
}

void PlayerController::SetDoorAnimation(std::string_view name) {
    // Refused while jumping or walking. Once accepted, isDoor stops AnimateByMovement from
    // replacing the animation with Idle.
    if (isJumping || std::fabs(targetVelocity.x) >= kMovingThreshold) return;
    isDoor = true;
    Play(name, true);
}

void PlayerController::SetSortingOrder(bool toLower) {
    if (ef::Renderer* r = characterRenderer.Get()) {
        r->sortingLayerName = std::string(toLower ? kBehindLayer : kFrontLayer);
        r->sortingOrder = toLower ? kBehindOrder : kFrontOrder;
    }
    // The pet changes layer with its owner, so the two do not end up on different sides of a door.
    if (CharacterPet* p = Pet()) p->SetLayerMoveDoor(toLower);
}

void PlayerController::JumpWithSpring(float jumpForce) {
    if (isJumpWithSpring) return;
    isJumpWithSpring = true;
    ef::Rigidbody2D* body = m_Body2D.Get();
    // The latch above is set before this check, so repeated contacts with one spring add a single
    // impulse.
    if (!body) return;
    // What the character brings into the spring hardly counts: the spring decides the launch.
    const float keep = jumpForce * kSpringVelocityClamp * ef::Time::FixedDeltaTime();
    // Shortens the velocity but keeps its direction: with a limit of 1, (3, -4) of length 5
    // becomes (0.6, -0.8).
    ef::Vec2 v = body->velocity();
    if (v.Length() > keep) v = v.Normalized() * keep;
    body->SetVelocity(v);
    body->AddForce(transform().up() * jumpForce, ef::ForceMode2D::Impulse);
}

// --- death and revive ---------------------------------------------------------------------------

void PlayerController::CharacterDead() {
    if (isDead) return;  // two deadly contacts in one step die once
    forceJump = false;
    CoreServices::Get().LogEvent("Lv_Failed" + std::to_string(GameConfig::CurrentLevel()));
    isDead = true;
    SetActive(sang, false);
    canJump = false;
    canMove = false;
    // With the collider off, the dead character meets no further pools, keys or platforms.
    if (ef::Collider2D* c = col.Get()) c->SetEnabled(false);
    if (ef::Renderer* r = characterRenderer.Get()) r->SetEnabled(false);
    if (ef::Rigidbody2D* body = m_Body2D.Get()) {
        body->SetVelocity({});
        body->SetAngularVelocity(0);
        // A static body stays where it died, unaffected by gravity, until Revive makes it dynamic
        // again.
        body->SetBodyType(ef::RigidbodyType2D::Static);
    }
    const ef::Vec3 p = transform().position();
    ShowEffect(traits_.deadVFX, {p.x, p.y + kDeathEffectRaise, 0});
    API::Vibrate(HapticTypes::Failure);
    GamePlayCanvasController* hud = GamePlayCanvasController::Live();
    // The pet is halted now so that it waits at the scene of death; its revive is marked as spent
    // only in DelayedRevive.
    if (RevivePetUsable()) {
        if (CharacterPet* pp = Pet()) {
            pp->SetPetMoveRandom(false);
            pp->SetPetMove(false);
        }
        if (hud) hud->SetPosPet3Revive(PetObject(), traits_.isFire);
    }
    CoreServices::Get().PlaySound("Die");
    // The pause lets the death effect show before a revive or the end of the game is decided.
    Invoke([this] { DecideRevive(); }, kReviveDecisionDelay);
    PostEvent(this, EventID::PlayerDead);
}

bool PlayerController::RevivePetUsable() const {
    return GameConfig::SelectedPet() == GameConfig::idPetRevive && !reviveByPet;
}

void PlayerController::DecideRevive() {
    // The pet goes before the hearts. With 2 hearts and an unused revive pet, the first death
    // leaves 2 hearts and the second leaves 1.
    const bool byPet = RevivePetUsable();
    if (!(GameConfig::Heart() > 0) && !byPet) {
        if (GameManager* flow = GameManager::Live()) {
            flow->Die();
        } else {
            // Without the level flow nothing offers a revive: the game stops as the revive page
            // would.
            ef::Time::SetTimeScale(0);
            ef::log::Info("level: a character died with no revive left (no level flow)");
        }
        return;
    }
    if (GamePlayCanvasController* hud = GamePlayCanvasController::Live()) hud->ResetControl();
    StartRoutine(DelayedRevive(byPet));
}

// byPet is passed in because RevivePetUsable answers false as soon as the flag below is set.
ef::Routine PlayerController::DelayedRevive(bool byPet) {
    // Whatever brings the character back, the pet's revive is spent for this level.
    reviveByPet = true;
    co_await ef::WaitSeconds{kReviveStartDelay};
    GamePlayCanvasController* hud = GamePlayCanvasController::Live();
    if (hud) hud->ResetControl();
    if (byPet) {
        if (CharacterPet* p = Pet()) {
            p->SetPetMove(true);
            p->StartRevivePlayer();
        }
        if (hud) hud->SetHeartReviveByPet(PetObject(), traits_.isFire);
    } else if (hud) {
        hud->SetHeartRevive(traits_.isFire);
    }
    co_await ef::WaitSeconds{kHeartFlightSeconds};
    // The heart is taken only when its flight ends, and before the event, so listeners read the
    // new count.
    if (!byPet) GameConfig::SetHeart(GameConfig::Heart() - 1);
    PostEvent(this, EventID::UpdateCoin);
    Revive();
}

// Tries three sources in order: the stored checkpoint, a safe ground that fits the body and keeps
// away from deadly tags, and last the plain contact point hs.
ef::Vec3 PlayerController::RevivePoint() const {
    // Before its first checkpoint a character comes back at its last safe ground, as in a level
    // without a store: the store's "none" point is the world origin, which is usually inside the
    // ground or off the level.
    if (const LevelManager* store = LevelManager::Live();
        store && store->HasCheckPoint(traits_.isFire))
        return store->GetCheckPointPos(traits_.isFire);
    // The last point it stood on may be a pool's lip or the bottom of the pit that killed it;
    // coming back there is a second death within a moment, and the heart is spent for nothing.
    const BodyShape body = Body();
    // The distance to hazards is at least the body's own width, so a wide character does not
    // reappear overlapping a pool beside it.
    if (const auto feet = safeGround_.Find(body, m_WhatIsGround.value, DeadlyTags(),
                                           std::max(body.width, kReviveHazardMargin)))
        return {feet->x, feet->y + kSafePointRaise, 0};
    return hs;
}

BodyShape PlayerController::Body() const {
    BodyShape body;
    if (const ef::Collider2D* c = col.Get()) {
        const ef::Rect b = c->bounds();
        // Revive asks for the shape while the collider is still disabled. If its bounds are then
        // empty, the defaults of BodyShape stay in force.
        if (b.width > 0 && b.height > 0) {
            body.width = b.width;
            // Measured from the feet to the collider's top, not as the collider's own height: with
            // bounds from 1.1 to 2.9 and feet at 1.0 it is 1.9.
            body.height = b.y + b.height - transform().position().y;
        }
    }
    return body;
}

// The views do not own their text, so the list is meant for immediate use, as in RevivePoint.
std::vector<std::string_view> PlayerController::DeadlyTags() const {
    return {traits_.deadlyElement, kBlackTag};
}

void PlayerController::Revive() {
    // The game may be paused when a revive is granted; the timed calls below need running time.
    ef::Time::SetTimeScale(1);
    forceJump = false;
    isDead = false;
    if (ef::SceneManager* sm = ef::SceneManager::Instance())
        if (UIManager* ui = sm->FindObjectOfType<UIManager>(true)) ui->ShowPage("GamePage");
    // Computed once, so the transform, the effect and the body all receive the same point.
    const ef::Vec3 at = RevivePoint();
    transform().SetPosition(at);
    ShowEffect(traits_.reviveVFX, at);
    if (ef::Collider2D* c = col.Get()) c->SetEnabled(true);
    if (ef::Renderer* r = characterRenderer.Get()) r->SetEnabled(true);
    if (ef::Rigidbody2D* body = m_Body2D.Get()) {
        body->SetBodyType(ef::RigidbodyType2D::Dynamic);
        body->SetPosition(at.xy());
        body->SetVelocity({});
        body->SetAngularVelocity(0);
    }
    // The character is visible and solid at once but cannot be steered until this delay has
    // passed.
    Invoke(
        [this] {
            forceJump = true;
            canJump = true;
            canMove = true;
        },
        kControlReturnDelay);
    SetActive(sang, true);
    PostEvent(this, EventID::RevivePlayer);
}

// Purely decorative: without a pool or a free effect it does nothing, and the caller carries on.
void PlayerController::ShowEffect(PooledEffectKind kind, ef::Vec3 at) {
    PoolingManager* pool = PoolingManager::Find();
    if (!pool) return;
    ef::GameObject* fx = pool->GetVFX(kind);
    if (!fx) return;
    fx->transform().SetPosition(at);
    pool->DisableObjectWithTime(fx, kEffectSeconds);
}

// --- victory ------------------------------------------------------------------------------------

void PlayerController::OpenDoorrr() {
    // From here FixedUpdate requests no movement animations, so the victory sequence keeps the
    // ones it plays.
    isWin = true;
    canJump = false;
    canMove = false;
    if (ef::Rigidbody2D* body = m_Body2D.Get()) body->SetVelocity({});
    SetActive(arrow, false);
    Play(CharacterState::Idle, true);
}

void PlayerController::DelayMoveCenterDoor() {
    Invoke([this] { MoveCenterDoor(); }, kDoorWalkDelay);
}

void PlayerController::MoveCenterDoor() {
    const std::optional<ef::Vec3> door = LevelElements::Get().DoorVictoryPos(traits_.isFire);
    if (!door)
        ef::log::Warningf("{} on \"{}\": no door to walk into; celebrating in place", TypeName(),
                          gameObject().name);
    // Without a door the target is the current position: the character does not turn, and the
    // tween still takes its full time, so the cheering starts when it otherwise would.
    const float x = door ? door->x : transform().position().x;
    FaceTowards(x);
    Play(CharacterState::Run, true);
    ef::Transform& t = transform();
    ef::Tween::To([&t] { return t.position().x; },
                  [&t](float nx) {
                      // Only x is animated; y is read afresh on each update, so the body can still
                      // settle on the ground meanwhile.
                      const ef::Vec3 p = t.position();
                      t.SetPosition({nx, p.y, p.z});
                  },
                  x, kDoorWalkSeconds)
        .SetEase(ef::Ease::Linear)
        .SetTarget(&gameObject())
        .OnComplete([this] {
            if (CharacterPet* p = Pet()) p->SetPetMoveDoor();
            SetWinAnimation();
        });
}

void PlayerController::SetWinAnimation() {
    // The delayed call holds its own copy of the sound name and does not depend on this object.
    const std::string cheer = traits_.cheerSound;
    if (traits_.cheerDelay > 0)
        Invoke([cheer] { CoreServices::Get().PlaySound(cheer); }, traits_.cheerDelay);
    else
        CoreServices::Get().PlaySound(cheer);

    const bool magnet = GamePlayCanvasController::LevelMagnetTime() > 0;
    const std::string_view name =
        magnet ? CharacterState::WinsMagnet[static_cast<size_t>(APIExtension::RandomBelow(
                     static_cast<int>(CharacterState::WinsMagnet.size())))]
               : CharacterState::Wins[static_cast<size_t>(
                     APIExtension::RandomBelow(static_cast<int>(CharacterState::Wins.size())))];
    Play(name, true);
    // A win that freed a caged skin keeps both characters celebrating outside.
    if (GameConfig::NewSkinID() != 0) return;
    // One full pass of the celebration plays before the character enters; without an animation
    // controller it enters with no wait.
    const PlayerAnimationController* anim = playerAnimationControl.Get();
    Invoke([this] { EnterDoor(); }, anim ? anim->GetTimeDurationAnimation(name) : 0.0f);
}

void PlayerController::EnterDoor() {
    if (ef::Rigidbody2D* body = m_Body2D.Get()) {
        // Gravity would pull against the upward tween below.
        body->SetGravityScale(0);
        body->SetVelocity({});
    }
    Play(CharacterState::AirOn, true);

    ef::Transform& t = transform();
    const ef::Vec3 at = t.position();
    // The shrink targets are products of the current scale, so a negative x stays negative and the
    // facing is kept: -1 with a factor of 0.5 ends at -0.5.
    const ef::Vec3 scale = t.localScale();
    if (ef::GameObject* petObject = PetObject()) {
        // Told before its tweens start, so the pet knows it is going through the door while they
        // move it.
        if (CharacterPet* p = Pet()) p->SetGoDoor(true);
        ef::Tween::MoveTo(petObject->transform(),
                          {at.x + traits_.petDoorSide * kPetDoorOffset, at.y + kPetDoorRaise, 0},
                          kPetDoorSeconds);
        ef::Tween::ScaleTo(petObject->transform(),
                           {scale.x * kPetDoorScale, scale.y * kPetDoorScale, 0},
                           kPetDoorScaleSeconds);
    }
    ef::Tween::ScaleTo(t, {scale.x * kEnterDoorScale, scale.y * kEnterDoorScale, 0},
                       kEnterDoorSeconds);
    ef::Tween::MoveTo(t, {at.x, at.y + kEnterDoorRise, at.z}, kEnterDoorSeconds).OnComplete([this] {
        // Hidden only when the rise is complete; the scale tween has the same length, so killing
        // the rest cuts nothing visible.
        if (ef::Renderer* r = characterRenderer.Get()) r->SetEnabled(false);
        ef::Tween::Kill(transform());
    });
}

// --- the pet egg --------------------------------------------------------------------------------

void PlayerController::SetShowOnEgg(float x, float y, float z) {
    ef::GameObject* p = PetObject();
    if (!p) return;
    p->transform().SetPosition({x, y, z});
    // Its own movement is stopped so that the pet stays at the given point until PetOutEgg lets it
    // go.
    if (CharacterPet* cp = Pet()) cp->SetPetMove(false);
    if (GameConfig::SelectedPet() >= 0) p->SetActive(true);
}

void PlayerController::PetOutEgg() {
    ef::GameObject* p = PetObject();
    if (!p) return;
    const ef::Vec3 at = p->transform().position();
    ef::Tween::MoveTo(p->transform(), {at.x, at.y + kPetOutEggRise, at.z}, kPetOutEggSeconds)
        .OnComplete([this] {
            // The pet resumes its own movement only after the rise, which would otherwise compete
            // with the tween.
            if (CharacterPet* cp = Pet()) cp->SetPetMove(true);
        });
}

// Places the pet as SetShowOnEgg does, but leaves its movement as it is.
void PlayerController::GetPet(float x, float y, float z) {
    ef::GameObject* p = PetObject();
    if (!p) return;
    p->transform().SetPosition({x, y, z});
    if (GameConfig::SelectedPet() >= 0) p->SetActive(true);
}

// ---------------------------------------------------------------------------------------------
// Helpers

void PlayerController::Play(std::string_view state, bool loop, float speed) {
    // Without an animation controller requests are dropped, so the rest of the character works
    // without one.
    if (PlayerAnimationController* anim = playerAnimationControl.Get())
        anim->SetAnimation(state, loop, speed);
}

void PlayerController::ShowHands(bool visible) {
    ef::GameObject* hands = handObject.Get();
    // Called on every physics step, so the object is touched only when its state really changes.
    if (hands && hands->activeSelf() != visible) hands->SetActive(visible);
}

CharacterPet* PlayerController::Pet() const {
    // Null when no pet is set or when the component is of another type; PetObject needs only the
    // reference, so the two can differ.
    return dynamic_cast<CharacterPet*>(pet.Get());
}

ef::GameObject* PlayerController::PetObject() const {
    ef::Component* p = pet.Get();
    return p ? &p->gameObject() : nullptr;
}

// The quoted names tie the members to the saved layout data: renaming a string here would leave
// existing layouts without that value.
void PlayerController::VisitFields(ef::FieldVisitor& v) {
    v.Field("arrow", arrow);
    v.Field("handObject", handObject);
    v.Field("m_AirControl", m_AirControl);
    v.Field("m_JumpForce", m_JumpForce, {0, 50, "m/s"});
    v.Field("m_MovementSmoothing", m_MovementSmoothing, {0, 10, "s"});
    v.Field("m_WhatIsGround", m_WhatIsGround.value);
    v.Field("Magnet", Magnet);
    v.Field("normalSpeed", normalSpeed, {0, 10000});
    // The filter accepts only what Pet() can cast, so an unsuitable component is not assigned
    // here.
    v.Reference(
        "pet", pet, [](ef::Object* o) { return dynamic_cast<CharacterPet*>(o) != nullptr; },
        "FollowingPet");
    v.Field("posPet", posPet);
    v.Field("posPets", posPets);
    v.Field("pushOffset", pushOffset);
    v.Field("sang", sang);
    v.Field("whatIsObstaclePush", whatIsObstaclePush.value);
}

}  // namespace ef::game
