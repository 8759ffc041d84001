/*
 * Drives one enemy skeleton: its animation, skin and transparency. Names passed in are bare and
 * get the nameChar prefix just before they reach the skeleton, while the skin comes from the id
 * stored in GameConfig. Fades only set flags, and Update moves the alpha a little each frame. The
 * attack loop is a routine that keeps replacing the animation, so it has to be stopped before
 * another pose can last.
 */
#include "game/arena/EnemyStickClashAnimationController.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <array>

#include "engine/scene/Fields.hpp"
#include "engine/skeleton/Skeleton2D.hpp"
#include "engine/time/Time.hpp"
#include "game/arena/GameStickClashManager.hpp"
#include "game/core/GameConfig.hpp"

namespace ef::game {

namespace {
constexpr std::array<const char*, 2> kCreepAttacks = {"attack", "attack_2"};
constexpr std::array<const char*, 3> kBossAttacks = {"attack_1", "attack_2", "attack_3"};
}  // namespace

void EnemyStickClashAnimationController::Awake() {
    if (!playerSkeleton.Get())
        playerSkeleton = gameObject().GetComponentInChildren<ef::Skeleton2D>(true);
}

void EnemyStickClashAnimationController::Start() {
    SetSkinPlayer();
}

void EnemyStickClashAnimationController::SetAnimation(std::string_view name, bool loop,
                                                      float timeScale, bool forMagnetActive) {
    if (name == currentAnimationState && !forMagnetActive) return;
    SetAnimationWithLoop(name, loop, timeScale);
}

void EnemyStickClashAnimationController::SetAnimationWithLoop(std::string_view name, bool loop,
                                                              float timeScale) {
    ef::Skeleton2D* ske = playerSkeleton.Get();
    if (!ske) return;
    if (ef::SkeletonTrack* track = ske->SetAnimation(0, nameChar + "_" + std::string(name), loop))
        track->timeScale = timeScale;
    // Keeps the bare name, since SetAnimation compares against names without the prefix. With no
    // skeleton the method returns earlier and records nothing, so the same request can still take
    // effect later.
    currentAnimationState = std::string(name);
}

float EnemyStickClashAnimationController::GetTimeDurationAnimation(std::string_view name) const {
    const ef::Skeleton2D* ske = playerSkeleton.Get();
    // -1 means there is no skeleton; AttackLoop replaces any length that is not positive.
    return ske ? ske->AnimationDuration(nameChar + "_" + std::string(name)) : -1;
}

void EnemyStickClashAnimationController::SetFade(bool isFadeIn) {
    // The flags are set as opposites, and Update continues from the current alpha, so turning a
    // fade round midway causes no jump.
    fadeInAlpha = isFadeIn;
    fadeOutAlpha = !isFadeIn;
}

void EnemyStickClashAnimationController::SetAlpha(float alpha) {
    alphaSkeleton = alpha;
    if (ef::Skeleton2D* ske = playerSkeleton.Get()) ske->color.a = alpha;
}

void EnemyStickClashAnimationController::WaitSetAlpha(float alpha) {
    // The skeleton is a component of this fighter, made with it; the alpha is kept and applied
    // every frame, so setting it before the skeleton loads still shows.
    fadeInAlpha = fadeOutAlpha = false;
    // With both fade flags cleared, Update holds this value instead of fading away from it.
    SetAlpha(alpha);
}

void EnemyStickClashAnimationController::SetSkinPlayer() {
    ef::Skeleton2D* ske = playerSkeleton.Get();
    if (!ske) return;
    // With id 2 a creep wears "C2", while a nameChar of "boss" gives "boss2".
    const std::string skin =
        IsCreep()
            ? fmt::format("{}{}", kCreepSkinPrefix, GameConfig::StickClashCreepSkinSelectedID())
            : fmt::format("{}{}", nameChar, GameConfig::StickClashBossSkinSelectedID());
    ske->SetSkin(skin);
}

void EnemyStickClashAnimationController::SetRandomAttackAnimation(bool active) {
    // Stopping the old loop first keeps two loops from fighting over the track, and the emptied
    // handle makes AttackLoopRunning report false.
    StopRoutine(attackLoop_);
    attackLoop_ = {};
    if (active) attackLoop_ = StartRoutine(AttackLoop());
}

ef::Routine EnemyStickClashAnimationController::AttackLoop() {
    for (;;) {
        const char* name =
            IsCreep() ? kCreepAttacks[size_t(ArenaRandom(0, int(kCreepAttacks.size()) - 1))]
                      : kBossAttacks[size_t(ArenaRandom(0, int(kBossAttacks.size()) - 1))];
        SetAnimation(name, true, 1, true);
        const float seconds = GetTimeDurationAnimation(name);
        // Waits for one play of the drawn attack before drawing again. The half second fallback
        // keeps this endless loop from spinning when the length is unknown.
        co_await ef::WaitSeconds{seconds > 0 ? seconds : 0.5f};
    }
}

void EnemyStickClashAnimationController::Update() {
    // At the default speedFade of 2 a full fade takes half a second; the clamps below stop it
    // exactly at 0 or 1 and clear the flag.
    const float step = ef::Time::DeltaTime() * speedFade;
    if (fadeInAlpha) {
        alphaSkeleton = std::min(1.0f, alphaSkeleton + step);
        if (alphaSkeleton >= 1) fadeInAlpha = false;
    } else if (fadeOutAlpha) {
        alphaSkeleton = std::max(0.0f, alphaSkeleton - step);
        if (alphaSkeleton <= 0) fadeOutAlpha = false;
    }
    SetAlpha(alphaSkeleton);
}

void EnemyStickClashAnimationController::VisitFields(ef::FieldVisitor& v) {
    v.Field("nameChar", nameChar);
    v.Field("playerSkeleton", playerSkeleton);
    v.Field("alphaSkeleton", alphaSkeleton);
    v.Field("speedFade", speedFade);
}

}  // namespace ef::game
