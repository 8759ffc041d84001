/*
 * Plays a character's animations by short state name, keeps its skin up to date and leaves smoke
 * puffs while it runs. Requests enter through SetAnimation, which drops repeats and passes the
 * rest to SetAnimationWithLoop, where FullName adds the character prefix and the magnet suffix.
 * Start must find the skeleton before it measures durations, registers for events and dresses the
 * character. Magnet events then replay the current state in its other form, and shop events dress
 * the skeleton again.
 */
#include "game/level/PlayerAnimationController.hpp"

#include "engine/core/Log.hpp"
#include "engine/scene/Fields.hpp"
#include "engine/time/Time.hpp"
#include "game/core/EventDispatcher.hpp"
#include "game/core/pool/PoolingManager.hpp"
#include "game/level/CharacterState.hpp"
#include "game/level/GamePlayCanvasController.hpp"
#include "game/level/MixSkinManager.hpp"

namespace ef::game {

// With nameChar "boy", the name "jump" becomes "boy_jump", or "boy_jump_magnet" while magnet time
// is above 0. The suffix is decided at the call, so an animation already playing changes form only
// when it is requested again.
std::string PlayerAnimationController::FullName(std::string_view name) const {
    std::string full = nameChar;
    full += '_';
    full += name;
    // The level's magnet time selects the "_magnet" form while it runs.
    if (GamePlayCanvasController::LevelMagnetTime() > 0) full += "_magnet";
    return full;
}

void PlayerAnimationController::SetAnimation(std::string_view name, bool loop, float time,
                                             bool forMagnetActive) {
    // The controllers ask for Run every physics step; the smoke has its own interval.
    if (name == CharacterState::Run) SpawSmokeRun();
    // Without this test a request repeated every physics step would restart the animation each
    // time and hold it on its first frame. Loop and speed are not compared, so a repeat that
    // differs only in those is dropped as well.
    if (name == currentAnimationState && !forMagnetActive) return;
    SetAnimationWithLoop(name, loop, time);
}

// Despite its name, time is a playback speed and not a length: 1 is normal and 2 is twice as fast.
void PlayerAnimationController::SetAnimationWithLoop(std::string_view name, bool loop, float time) {
    ef::Skeleton2D* ske = playerSkeleton.Get();
    if (!ske) {
        ef::log::Warningf(
            "PlayerAnimationController on \"{}\": no playerSkeleton; set it in the layout",
            gameObject().name);
        return;
    }
    // An unknown name is reported by the skeleton, which keeps playing what it played. The
    // state is taken anyway, so a request repeated every physics step warns only once.
    if (ef::SkeletonTrack* track = ske->SetAnimation(0, FullName(name), loop))
        track->timeScale = time;
    // The short name is stored, without prefix or suffix, so that OnMagnetChanged can build the
    // other form from it. The name may be a view of currentAnimationState itself, so a separate
    // string is made before the old text is replaced.
    currentAnimationState = std::string(name);
}

float PlayerAnimationController::GetTimeDurationAnimation(std::string_view name) const {
    const ef::Skeleton2D* ske = playerSkeleton.Get();
    // Built without the magnet suffix, so the length is that of the plain form even while the
    // magnet runs.
    const std::string full = nameChar + "_" + std::string(name);
    const float seconds = ske ? ske->AnimationDuration(full) : -1.0f;
    if (seconds < 0) {
        // Callers time landings with it; 0 ends them at once instead of never.
        ef::log::Warningf("PlayerAnimationController on \"{}\": no animation \"{}\"",
                          gameObject().name, full);
        return 0;
    }
    return seconds;
}

void PlayerAnimationController::SetSkinPlayer() {
    ef::Skeleton2D* ske = playerSkeleton.Get();
    if (!ske) return;
    if (MixSkinManager* mix = MixSkinManager::Instance()) mix->SetSkinSkeleton(ske, nameChar);
    // Re-pose with the current animation so the new parts show in this frame's pose.
    ske->player().SetSlotsToSetupPose();
    // Zero time re-applies the animation at its current position, so changing the skin does not
    // move it forward.
    ske->player().Update(0);
}

void PlayerAnimationController::PushFromWall() {
    SetAnimation(CharacterState::Push2, true, 1);
}

void PlayerAnimationController::SpawSmokeRun() {
    // The early returns leave the timer alone, so when no pool or no smoke object is available the
    // next Run request simply tries again.
    if (timeDelaySpawSmoke > 0) return;
    PoolingManager* pool = PoolingManager::Find();
    if (!pool) return;
    ef::GameObject* smoke = pool->GetVFX(PooledEffectKind::SmokeRuns);
    if (!smoke) return;
    // Both references are optional: without them the smoke appears at this object and takes its
    // facing from it.
    ef::GameObject* at = transformSpawSmoke.Get() ? transformSpawSmoke.Get() : &gameObject();
    ef::GameObject* body = transformPlayer.Get() ? transformPlayer.Get() : &gameObject();
    smoke->transform().SetPosition(at->transform().position());
    // Only the sign of the scale counts: -1.2 gives -1, while 0.8 and 0 give 1. The puff is
    // mirrored with the body but keeps its own size.
    const float facing = body->transform().localScale().x < 0 ? -1.0f : 1.0f;
    smoke->transform().SetLocalScale({facing * kSmokeScale, kSmokeScale, kSmokeScale});
    pool->DisableObjectWithTime(smoke, kSmokeLifetime);
    timeDelaySpawSmoke = kSmokeInterval;
}

void PlayerAnimationController::Start() {
    // A skeleton set in the layout wins; the search among the children only fills a gap.
    if (!playerSkeleton.Get())
        if (auto* own = gameObject().GetComponentInChildren<ef::Skeleton2D>(true))
            playerSkeleton = own;
    // Measured once and kept. This has to follow the search above, since without a skeleton both
    // lengths would be 0.
    jumpDownAnimDuration = GetTimeDurationAnimation(CharacterState::JumpDown);
    offAirAnimDuration = GetTimeDurationAnimation(CharacterState::AirOff);
    RegisterListeners();
    SetSkinPlayer();
}

void PlayerAnimationController::OnEnable() {
    // The first registration waits for Start; later enables (after a disable) re-register.
    if (started()) RegisterListeners();
}

void PlayerAnimationController::OnDisable() {
    RemoveListeners();
}

void PlayerAnimationController::Update() {
    // The last step may take the timer slightly below zero, which is why the tests ask for more
    // than 0 and not for an exact value.
    if (timeDelaySpawSmoke > 0) timeDelaySpawSmoke -= ef::Time::DeltaTime();
}

void PlayerAnimationController::OnMagnetChanged() {
    if (currentAnimationState.empty()) return;  // nothing played yet
    // The state is the one already playing, so without the forcing flag SetAnimation would return
    // early and the old form would stay.
    SetAnimation(currentAnimationState, false, 1, true);
}

void PlayerAnimationController::OnShopSkinChanged() {
    SetSkinPlayer();
}

void PlayerAnimationController::RegisterListeners() {
    // Start and OnEnable can both get here; the flag keeps one object from being registered twice
    // and hearing an event twice.
    if (listening_) return;
    listening_ = true;
    const EventListener magnet = MakeListener(this, &PlayerAnimationController::OnMagnetChanged);
    EventDispatcher::RegisterListener(EventID::ActiveMagnet, magnet);
    EventDispatcher::RegisterListener(EventID::DeActiveMagnet, magnet);
    EventDispatcher::RegisterListener(
        EventID::UpdateShopSkin, MakeListener(this, &PlayerAnimationController::OnShopSkinChanged));
}

void PlayerAnimationController::RemoveListeners() {
    if (!listening_) return;
    listening_ = false;
    // Built from the same object and method as at registration, so that the dispatcher can match
    // it to the entry to remove.
    const EventListener magnet = MakeListener(this, &PlayerAnimationController::OnMagnetChanged);
    EventDispatcher::RemoveListener(EventID::ActiveMagnet, magnet);
    EventDispatcher::RemoveListener(EventID::DeActiveMagnet, magnet);
    EventDispatcher::RemoveListener(
        EventID::UpdateShopSkin, MakeListener(this, &PlayerAnimationController::OnShopSkinChanged));
}

void PlayerAnimationController::VisitFields(ef::FieldVisitor& v) {
    v.Field("nameChar", nameChar);
    v.Field("playerSkeleton", playerSkeleton);
    v.Field("transformSpawSmoke", transformSpawSmoke);
    v.Field("transformPlayer", transformPlayer);
}

}  // namespace ef::game
