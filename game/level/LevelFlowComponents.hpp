#pragma once
// Registers the level flow's components with the scene-file loader: GameManager, LevelManager,
// TerrainController, CameraController, GroupFramingCamera, DelayedDestroyWithEffect, EffectStar, EffectHeart.
// Call once at start-up.
#include "engine/scene/ComponentRegistry.hpp"

namespace ef::game {

void RegisterLevelFlowComponents(ef::ComponentRegistry& registry = ef::ComponentRegistry::Global());

}  // namespace ef::game
