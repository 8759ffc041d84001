/*
 * Holds what both enemy kinds share: reacting to the fight's outcome, returning to the start
 * position and keeping the shadow in place. Results arrive as bus events, registered while the
 * component is enabled, and are acted on only when isActive is set, so the idle enemy stays still.
 * Derived fighters supply the approach and use StepIn and Arrive for its two ends. Init has to run
 * first, because StepIn, ResetOriginal and the shadow rely on the positions it stores.
 */
#include "game/arena/EnemyStickClashController.hpp"

#include "engine/scene/Fields.hpp"
#include "engine/tween/Tween.hpp"
#include "game/arena/EnemyStickClashAnimationController.hpp"
#include "game/core/CoreServices.hpp"
#include "game/core/EventDispatcherExtension.hpp"

namespace ef::game {

namespace {
constexpr const char* kIdle = "idle";
constexpr const char* kLose = "lose";
}  // namespace

void EnemyStickClashController::Awake() {
    if (!enemyAnimationController.Get())
        enemyAnimationController = gameObject().GetComponent<EnemyStickClashAnimationController>();
}

void EnemyStickClashController::Start() {
    Init();
}

void EnemyStickClashController::Init() {
    const ef::Vec3 p = transform().position();
    // The position at this moment becomes the home that StepIn and ResetOriginal return to, so the
    // fighter must be placed before this runs.
    startPos = {p.x, p.y};
    if (ef::GameObject* shadow = shadowFakeObj.Get()) {
        const ef::Vec3 s = shadow->transform().position();
        startShadowPos = {s.x, s.y};
    }
    if (auto* anim = enemyAnimationController.Get()) anim->SetAnimation(kIdle, true);
}

void EnemyStickClashController::OnEnable() {
    // A won step and a won level look the same from this side: the enemy falls.
    RegisterListener(this, EventID::StickClashModeWinStep,
                     MakeListener(this, &EnemyStickClashController::OnWinStep));
    RegisterListener(this, EventID::StickClashModeWinLevel,
                     MakeListener(this, &EnemyStickClashController::OnWinStep));
    RegisterListener(this, EventID::StickClashModeLose,
                     MakeListener(this, &EnemyStickClashController::OnLose));
    RegisterListener(this, EventID::StickClashModeNextStep,
                     MakeListener(this, &EnemyStickClashController::OnNextStep));
    RegisterListener(this, EventID::StickClashModeNextLevel,
                     MakeListener(this, &EnemyStickClashController::OnReset));
    // A replay and a new level both need the full reset, since the enemy may have been left at the
    // characters' side.
    RegisterListener(this, EventID::StickClashModeReplayLevel,
                     MakeListener(this, &EnemyStickClashController::OnReset));
}

void EnemyStickClashController::OnDisable() {
    // Mirrors OnEnable pair by pair; a listener added there needs its removal here, or a disabled
    // enemy would still be called.
    RemoveListener(this, EventID::StickClashModeWinStep,
                   MakeListener(this, &EnemyStickClashController::OnWinStep));
    RemoveListener(this, EventID::StickClashModeWinLevel,
                   MakeListener(this, &EnemyStickClashController::OnWinStep));
    RemoveListener(this, EventID::StickClashModeLose,
                   MakeListener(this, &EnemyStickClashController::OnLose));
    RemoveListener(this, EventID::StickClashModeNextStep,
                   MakeListener(this, &EnemyStickClashController::OnNextStep));
    RemoveListener(this, EventID::StickClashModeNextLevel,
                   MakeListener(this, &EnemyStickClashController::OnReset));
    RemoveListener(this, EventID::StickClashModeReplayLevel,
                   MakeListener(this, &EnemyStickClashController::OnReset));
}

void EnemyStickClashController::OnWinStep(const std::any&) {
    // Outcomes are posted from the characters' side, so their win is this enemy's Lose and their
    // loss its Win.
    if (isActive) Lose();
}
void EnemyStickClashController::OnLose(const std::any&) {
    if (isActive) Win();
}
void EnemyStickClashController::OnNextStep(const std::any&) {
    if (isActive) SetNextStep();
}
void EnemyStickClashController::OnReset(const std::any&) {
    if (isActive) ResetOriginal();
}

void EnemyStickClashController::Lose() {
    auto* anim = enemyAnimationController.Get();
    // The loop must end before the fall is played, otherwise its next pass would put an attack
    // over it.
    if (anim) anim->SetRandomAttackAnimation(false);
    CoreServices::Get().PlaySound("EnemyDead");
    ActiveShadow(false);
    if (anim) {
        anim->SetAnimation(kLose, false);
        anim->SetFade(false);
    }
}

void EnemyStickClashController::Win() {
    auto* anim = enemyAnimationController.Get();
    if (anim) anim->SetRandomAttackAnimation(false);
    CoreServices::Get().PlaySound("EnemyYeah");
    if (anim) anim->SetAnimation(kIdle, true);
}

// Undoes what Lose did: the shadow returns and the body fades back in. A boss hidden at alpha 0
// during the creep steps also appears this way.
void EnemyStickClashController::SetNextStep() {
    ActiveShadow(true);
    if (auto* anim = enemyAnimationController.Get()) {
        anim->SetAnimation(kIdle, true);
        anim->SetFade(true);
    }
}

void EnemyStickClashController::ResetOriginal() {
    StopAllRoutines();  // a leap still in the air
    // A tween left running would pull the fighter away from the start position set below. Only x
    // and y are restored; z keeps its current value.
    ef::Tween::Kill(transform());
    const ef::Vec3 p = transform().position();
    transform().SetPosition({startPos.x, startPos.y, p.z});
    ActiveShadow(true);
    if (auto* anim = enemyAnimationController.Get()) {
        anim->SetRandomAttackAnimation(false);
        anim->SetAnimation(kIdle, true);
        // Besides showing the enemy at once, this cancels a fade-out begun by Lose.
        anim->WaitSetAlpha(1);
    }
}

void EnemyStickClashController::SetAlphaValue(float alpha) {
    if (auto* anim = enemyAnimationController.Get()) anim->WaitSetAlpha(alpha);
}

void EnemyStickClashController::ActiveShadow(bool show) {
    if (ef::GameObject* shadow = shadowFakeObj.Get()) shadow->SetActive(show);
}

void EnemyStickClashController::SetPosShadowFake() {
    ef::GameObject* shadow = shadowFakeObj.Get();
    if (!shadow) return;
    const ef::Vec3 s = shadow->transform().position();
    // Only x follows the fighter. The height stays as Init stored it, so the shadow remains on the
    // ground when the fighter leaves it.
    shadow->transform().SetPosition({transform().position().x, startShadowPos.y, s.z});
}

void EnemyStickClashController::LateUpdate() {
    SetPosShadowFake();
}

void EnemyStickClashController::StepIn(std::function<void()> then) {
    // Ends any earlier movement, so its completion cannot compete with this one.
    ef::Tween::Kill(transform());
    const ef::Vec3 p = transform().position();
    transform().SetPosition({startPos.x, startPos.y, p.z});
    if (auto* anim = enemyAnimationController.Get()) anim->SetAnimation(kIdle, true);
    // Moves towards smaller x, where the characters stand: from a start x of 3 it settles at 2
    // after half a second.
    ef::Tween::MoveTo(transform(), {startPos.x - kStepInDistance, startPos.y, p.z}, kStepInSeconds)
        .SetEase(ef::Ease::OutBack)
        .OnComplete(std::move(then));
}

void EnemyStickClashController::Arrive() {
    ef::Tween::Kill(transform());
    // The loop runs until Lose, Win or ResetOriginal stops it; nothing here limits its length.
    if (auto* anim = enemyAnimationController.Get()) anim->SetRandomAttackAnimation(true);
}

void EnemyStickClashController::VisitFields(ef::FieldVisitor& v) {
    v.Field("enemyAnimationController", enemyAnimationController);
    v.Field("posMoveXAttack", posMoveXAttack);
    v.Field("shadowFakeObj", shadowFakeObj);
}

}  // namespace ef::game
