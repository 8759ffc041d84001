/*
 * Puts animation, skin and opacity of a character fighter onto one skeleton. Callers use short
 * names such as "run_sword"; the nameChar prefix is added here, while currentAnimationState keeps
 * the short form for the repeat test. SetFade only chooses a direction, and LateUpdate then moves
 * alphaSkeleton and writes it to the skeleton each frame. Without a skeleton the calls leave the
 * picture alone.
 */
#include "game/arena/CharacterStickClashAnimationController.hpp"

#include <algorithm>

#include "engine/scene/Fields.hpp"
#include "engine/skeleton/Skeleton2D.hpp"
#include "engine/time/Time.hpp"
#include "game/core/GameConfig.hpp"
#include "game/level/MixSkinManager.hpp"

namespace ef::game {

void CharacterStickClashAnimationController::Awake() {
    if (!playerSkeleton.Get())
        playerSkeleton = gameObject().GetComponentInChildren<ef::Skeleton2D>(true);
}

void CharacterStickClashAnimationController::Start() {
    // In the arena the characters fight with the weapon of the run.
    GameConfig::SetUnlockUseSwordSkill(true);
    SetSkinPlayer();
}

void CharacterStickClashAnimationController::SetAnimation(std::string_view name, bool loop,
                                                          float timeScale) {
    // Only the name is compared, so a new loop flag or timeScale for the animation already set is
    // ignored; use SetAnimationWithLoop to apply one.
    if (name == currentAnimationState) return;
    SetAnimationWithLoop(name, loop, timeScale);
}

void CharacterStickClashAnimationController::SetAnimationWithLoop(std::string_view name, bool loop,
                                                                  float timeScale) {
    ef::Skeleton2D* ske = playerSkeleton.Get();
    if (!ske) return;
    const std::string full = nameChar + "_" + std::string(name);
    if (ef::SkeletonTrack* track = ske->SetAnimation(0, full, loop)) track->timeScale = timeScale;
    currentAnimationState = std::string(name);
}

float CharacterStickClashAnimationController::GetTimeDurationAnimation(
    std::string_view name) const {
    const ef::Skeleton2D* ske = playerSkeleton.Get();
    // -1 means there is no skeleton to ask, so test for it before using the result as a waiting
    // time.
    return ske ? ske->AnimationDuration(nameChar + "_" + std::string(name)) : -1;
}

void CharacterStickClashAnimationController::SetFade(bool isFadeIn) {
    // The two flags are set as opposites, so a new fade replaces one still running and carries on
    // from the current alpha, without a jump.
    fadeInAlpha = isFadeIn;
    fadeOutAlpha = !isFadeIn;
}

void CharacterStickClashAnimationController::SetAlpha(float alpha) {
    alphaSkeleton = alpha;
    if (ef::Skeleton2D* ske = playerSkeleton.Get()) ske->color.a = alpha;
}

void CharacterStickClashAnimationController::SetSkinPlayer() {
    MixSkinManager* mixer = MixSkinManager::Existing();
    if (ef::Skeleton2D* ske = playerSkeleton.Get(); ske && mixer)
        mixer->SetSkinSkeletonEnableSkill(ske, nameChar);
}

void CharacterStickClashAnimationController::LateUpdate() {
    // At kFadeSpeed 1 a fade in from alpha 0.25 takes 0.75 s.
    const float dt = ef::Time::DeltaTime() * kFadeSpeed;
    if (fadeInAlpha) {
        alphaSkeleton = std::min(1.0f, alphaSkeleton + dt);
        if (alphaSkeleton >= 1) fadeInAlpha = false;
    } else if (fadeOutAlpha) {
        alphaSkeleton = std::max(0.0f, alphaSkeleton - dt);
        if (alphaSkeleton <= 0) fadeOutAlpha = false;
    }
    // Runs even when no fade is active, so an alpha written straight to the skeleton's color is
    // overwritten here; change it through SetAlpha.
    SetAlpha(alphaSkeleton);
}

void CharacterStickClashAnimationController::VisitFields(ef::FieldVisitor& v) {
    v.Field("nameChar", nameChar);
    v.Field("playerSkeleton", playerSkeleton);
    v.Field("alphaSkeleton", alphaSkeleton);
}

}  // namespace ef::game
