#pragma once
// PlayerAnimationController: turns a level character's animation requests into animations of
// its skeleton, one per level character, next to its FireController / IceController.
//
// A state ("run", see CharacterState) plays as "<nameChar>_<state>", and as
// "<nameChar>_<state>_magnet" while the level's magnet time is above 0. Requesting the state
// that already plays does nothing (controllers request their state every physics step), except
// that a Run request may leave a puff of running smoke, at most one every 0.3 s of scaled time.
// When the magnet starts or ends the current state switches form at once; when the shop's skins
// change (UpdateShopSkin) the skeleton is dressed again in the selected skin.
//
// A state without an animation in the skeleton data logs a warning and the skeleton keeps
// playing what it played.
#include <string>
#include <string_view>

#include "engine/scene/Component.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/skeleton/Skeleton2D.hpp"

namespace ef::game {

class PlayerAnimationController : public ef::Component {
    EF_COMPONENT(PlayerAnimationController)
  public:
    // Seconds of pool time a running-smoke puff stays out, and seconds between two puffs.
    static constexpr float kSmokeLifetime = 0.4f;
    static constexpr float kSmokeInterval = 0.3f;
    static constexpr float kSmokeScale = 0.25f;

    std::string nameChar;                        // layout: "boy" (fire) or "girl" (ice)
    ef::Ref<ef::Skeleton2D> playerSkeleton;      // layout
    std::string currentAnimationState;           // the state last played, without prefix or suffix
    float jumpDownAnimDuration = 0;              // seconds of JumpDown, measured at start
    float offAirAnimDuration = 0;                // seconds of AirOff, measured at start
    ef::Ref<ef::GameObject> transformSpawSmoke;  // layout: where running smoke appears
    ef::Ref<ef::GameObject> transformPlayer;     // layout: the character; its x scale is the facing
    float timeDelaySpawSmoke = 0;                // seconds until the next smoke puff may appear

    // Plays `name` on track 0 looping as `loop` says at track speed `time`, unless it is the
    // current state and forMagnetActive is false. A Run request tries a smoke puff first.
    void SetAnimation(std::string_view name, bool loop, float time, bool forMagnetActive = false);
    // The same without the same-state check and without smoke: always restarts.
    void SetAnimationWithLoop(std::string_view name, bool loop, float time);
    // Seconds of one pass of "<nameChar>_<name>" (the plain form); 0 when it does not exist.
    float GetTimeDurationAnimation(std::string_view name) const;
    // Dresses the skeleton in the selected skin (and skill) and re-applies the current state.
    void SetSkinPlayer();
    // For animation events: pushes off a wall.
    void PushFromWall();
    // A puff of running smoke from the pool, when the interval allows.
    void SpawSmokeRun();

    // "<nameChar>_<name>", plus "_magnet" while the magnet time is above 0.
    std::string FullName(std::string_view name) const;

    void Start() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
    void VisitFields(ef::FieldVisitor& v) override;

  private:
    void OnMagnetChanged();
    void OnShopSkinChanged();
    void RegisterListeners();
    void RemoveListeners();

    bool listening_ = false;
};

}  // namespace ef::game
