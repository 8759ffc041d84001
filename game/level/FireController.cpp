/*
 * Configures the shared player controller as the fire character through a constant trait table,
 * and ties it to the scene singleton.
 */
#include "game/level/FireController.hpp"

#include "game/core/SceneSingleton.hpp"

namespace ef::game {

const PlayerTraits FireController::kTraits{
    .tag = "Player",
    .isFire = true,
    .deadlyElement = "watter",
    .ownElement = "Fire",
    .ownElementRestoresJump = false,
    .keyTag = "KeyFire",
    .checkPointTag = "CheckPointFire",
    .jumpSound = "JumpFire",
    .cheerSound = "YeahMale",
    .cheerDelay = 0.3f,
    .petDoorSide = -1.0f,
    .deadVFX = PooledEffectKind::DeadFireVFX,
    .reviveVFX = PooledEffectKind::StarReviveFireVFX,
    .standingContactGrounds = true,
    .strictMovingTest = false,
    .singletonCheck = true,
};

// The base class receives the traits at construction, so its shared code can tell the characters
// apart.
FireController::FireController() : PlayerController(kTraits) {}

FireController* FireController::Instance() {
    return SceneSingleton<FireController>::Instance();
}

// False for a second fire character, since the singleton is another object.
bool FireController::IsSceneInstance() {
    return Instance() == this;
}

}  // namespace ef::game
