/*
 * Adds the eight component types of the level flow to the registry passed in, and creates no
 * objects itself.
 */
#include "game/level/LevelFlowComponents.hpp"

#include "game/level/CameraController.hpp"
#include "game/level/DelayedDestroyWithEffect.hpp"
#include "game/level/EffectStar.hpp"
#include "game/level/EffectHeart.hpp"
#include "game/level/GameManager.hpp"
#include "game/level/LevelManager.hpp"
#include "game/level/TerrainController.hpp"
#include "game/level/GroupFramingCamera.hpp"

namespace ef::game {

// A new level flow component needs its own line here before scene files can use it.
void RegisterLevelFlowComponents(ef::ComponentRegistry& registry) {
    registry.Register<GameManager>();
    registry.Register<LevelManager>();
    registry.Register<TerrainController>();
    registry.Register<CameraController>();
    registry.Register<GroupFramingCamera>();
    registry.Register<DelayedDestroyWithEffect>();
    registry.Register<EffectStar>();
    registry.Register<EffectHeart>();
}

}  // namespace ef::game
