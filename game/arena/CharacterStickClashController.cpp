/*
 * Moves one character fighter through the arena's rounds. Fight runs it to posMoveXAttack and then
 * loops a random attack, while DelayFight attacks after a pause without running. Events posted for
 * a won step, a won level, a loss, the next level or a replay arrive through listeners held while
 * the component is enabled, and each one leads to a plain method such as WinStep or Lose. Init
 * records the starting place and scale that ResetOriginal later restores, so it has to run before
 * the fighter first moves.
 */
#include "game/arena/CharacterStickClashController.hpp"

#include <array>

#include "engine/render/ParticleSystem.hpp"
#include "engine/scene/Fields.hpp"
#include "engine/tween/Tween.hpp"
#include "game/arena/CharacterStickClashAnimationController.hpp"
#include "game/arena/EnemyStickClashController.hpp"
#include "game/arena/GameStickClashManager.hpp"
#include "game/core/CoreServices.hpp"
#include "game/core/EventDispatcherExtension.hpp"

namespace ef::game {

namespace {
constexpr const char* kIdleSword = "idle_sword";
constexpr const char* kRunSword = "run_sword";
constexpr const char* kLose = "lose";
constexpr std::array<const char*, 3> kAttacks = {"attack1", "attack2", "attack3"};
constexpr std::array<const char*, 2> kWins = {"win_sword_1", "win_sword_2"};
}  // namespace

void CharacterStickClashController::Awake() {
    if (!characterAnimationController.Get())
        characterAnimationController =
            gameObject().GetComponent<CharacterStickClashAnimationController>();
}

void CharacterStickClashController::Start() {
    Init();
}

void CharacterStickClashController::Init() {
    const ef::Vec3 p = transform().position();
    const ef::Vec3 s = transform().localScale();
    // Reset target for later levels. Calling Init again after the fighter has run would make the
    // attack position its new home.
    startPos = {p.x, p.y};
    startScale = {s.x, s.y};
    // A target that is already set is kept; otherwise the scene is searched, and the target stays
    // empty if no enemy is found.
    if (!enemyTarget.Get())
        if (ef::Scene* scene = gameObject().scene())
            enemyTarget = scene->FindObjectOfType<EnemyStickClashController>();
    if (auto* anim = characterAnimationController.Get()) anim->SetAnimation(kIdleSword, true);
}

void CharacterStickClashController::OnEnable() {
    RegisterListener(this, EventID::StickClashModeWinStep,
                     MakeListener(this, &CharacterStickClashController::OnWinStep));
    RegisterListener(this, EventID::StickClashModeWinLevel,
                     MakeListener(this, &CharacterStickClashController::OnWinLevel));
    RegisterListener(this, EventID::StickClashModeLose,
                     MakeListener(this, &CharacterStickClashController::OnLose));
    // The next level and a replay share one handler, since both put the fighter back at its start.
    RegisterListener(this, EventID::StickClashModeNextLevel,
                     MakeListener(this, &CharacterStickClashController::OnReset));
    RegisterListener(this, EventID::StickClashModeReplayLevel,
                     MakeListener(this, &CharacterStickClashController::OnReset));
}

void CharacterStickClashController::OnDisable() {
    // Each removal names the same event and method as its registration in OnEnable. Keep the two
    // lists in step, or a disabled fighter would go on receiving events.
    RemoveListener(this, EventID::StickClashModeWinStep,
                   MakeListener(this, &CharacterStickClashController::OnWinStep));
    RemoveListener(this, EventID::StickClashModeWinLevel,
                   MakeListener(this, &CharacterStickClashController::OnWinLevel));
    RemoveListener(this, EventID::StickClashModeLose,
                   MakeListener(this, &CharacterStickClashController::OnLose));
    RemoveListener(this, EventID::StickClashModeNextLevel,
                   MakeListener(this, &CharacterStickClashController::OnReset));
    RemoveListener(this, EventID::StickClashModeReplayLevel,
                   MakeListener(this, &CharacterStickClashController::OnReset));
}

void CharacterStickClashController::OnWinStep(const std::any&) {
    WinStep();
}
void CharacterStickClashController::OnWinLevel(const std::any&) {
    Win();
}
void CharacterStickClashController::OnLose(const std::any&) {
    Lose();
}
void CharacterStickClashController::OnReset(const std::any&) {
    ResetOriginal();
}

void CharacterStickClashController::Fight() {
    if (auto* anim = characterAnimationController.Get()) anim->SetAnimation(kRunSword, true);
    const ef::Vec3 p = transform().position();
    // Ends a run still in progress, so that two tweens don't pull the same transform.
    ef::Tween::Kill(transform());
    // Only x changes; y and z are read beforehand and passed back as they are. Linear easing keeps
    // the speed even under the looping run animation.
    ef::Tween::MoveTo(transform(), {posMoveXAttack, p.y, p.z}, kRunSeconds)
        .SetEase(ef::Ease::Linear)
        .OnComplete([self = ef::Ref<CharacterStickClashController>(this)] {
            // The callback holds a Ref and tests it, because the fighter may be gone by the time
            // the run ends.
            if (auto* c = self.Get()) c->PlayAttackAnim();
        });
}

void CharacterStickClashController::DelayFight() {
    if (auto* anim = characterAnimationController.Get()) anim->SetAnimation(kIdleSword, true);
    // Drops a pause that is still pending, so repeated calls lead to one attack, counted from the
    // latest call.
    StopRoutine(delay_);
    delay_ = StartRoutine(DelayFightRoutine());
}

ef::Routine CharacterStickClashController::DelayFightRoutine() {
    co_await ef::WaitSeconds{kDelayFightSeconds};
    PlayAttackAnim();
}

void CharacterStickClashController::PlayAttackAnim() {
    // Picks an index from 0 to 2. If the pick is the attack already playing, SetAnimation leaves
    // it running instead of starting it over.
    if (auto* anim = characterAnimationController.Get())
        anim->SetAnimation(kAttacks[size_t(ArenaRandom(0, int(kAttacks.size()) - 1))], true);
}

void CharacterStickClashController::WinStep() {
    if (auto* anim = characterAnimationController.Get()) anim->SetAnimation(kIdleSword, true);
}

void CharacterStickClashController::Win() {
    Celebrate("Yeah");
}

// Common part of the win: the caller supplies the sound name, and one of the two win animations is
// picked at random and looped.
void CharacterStickClashController::Celebrate(const char* cheer) {
    CoreServices::Get().PlaySound(cheer);
    if (auto* anim = characterAnimationController.Get())
        anim->SetAnimation(kWins[size_t(ArenaRandom(0, int(kWins.size()) - 1))], true);
}

void CharacterStickClashController::Lose() {
    // A delayed attack still waiting would otherwise start later and replace the lose animation.
    StopRoutine(delay_);
    CoreServices::Get().PlaySound("Die");
    // Not looped, so the defeat plays through once.
    if (auto* anim = characterAnimationController.Get()) anim->SetAnimation(kLose, false);
}

void CharacterStickClashController::ResetOriginal() {
    // The pending attack and the run are both stopped before the position is written; a live tween
    // would carry the fighter off again.
    StopRoutine(delay_);
    ef::Tween::Kill(transform());
    const ef::Vec3 p = transform().position();
    // Only x and y were recorded, so z keeps its current value, while the scale's z is set to 1.
    transform().SetPosition({startPos.x, startPos.y, p.z});
    transform().SetLocalScale({startScale.x, startScale.y, 1});
    if (auto* anim = characterAnimationController.Get()) anim->SetAnimation(kIdleSword, true);
}

EnemyStickClashController* CharacterStickClashController::GetEnemyTarget() const {
    // Null when no enemy was found or the one found no longer exists, so callers need to check.
    return enemyTarget.Get();
}

void CharacterStickClashController::UpgradeVFX() {
    if (ef::ParticleSystem* vfx = upgradeVFX.Get()) {
        // Stopping first lets the effect begin again when one upgrade closely follows another.
        vfx->Stop(true);
        vfx->Play();
    }
}

// enemyTarget, startPos and startScale are left out because Init fills them at run time.
void CharacterStickClashController::VisitFields(ef::FieldVisitor& v) {
    v.Field("characterAnimationController", characterAnimationController);
    v.Field("posMoveXAttack", posMoveXAttack);
    v.Field("upgradeVFX", upgradeVFX);
}

}  // namespace ef::game
