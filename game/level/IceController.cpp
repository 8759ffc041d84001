/*
 * Hands the ice character's fixed trait table to the shared PlayerController, which is told of
 * every difference listed here through that one object, and looks up the scene's instance through
 * SceneSingleton.
 */
#include "game/level/IceController.hpp"

#include "game/core/SceneSingleton.hpp"

namespace ef::game {

const PlayerTraits IceController::kTraits{
    .tag = "PlayerIce",
    .isFire = false,
    .deadlyElement = "Fire",
    .ownElement = "watter",
    .ownElementRestoresJump = true,
    .keyTag = "KeyIce",
    .checkPointTag = "CheckPointWater",
    .jumpSound = "JumpIce",
    .cheerSound = "YeahFemale",
    .cheerDelay = 0.0f,
    .petDoorSide = 1.0f,
    .deadVFX = PooledEffectKind::DeadIceVFX,
    .reviveVFX = PooledEffectKind::StarReviveIceVFX,
    .standingContactGrounds = false,
    .strictMovingTest = true,
    .singletonCheck = false,
};

// kTraits is a static member, so it outlives the controllers made from it.
IceController::IceController() : PlayerController(kTraits) {}

IceController* IceController::Instance() {
    return SceneSingleton<IceController>::Instance();
}

}  // namespace ef::game
