#pragma once
// Registers the pool's components with the scene-file loader: PoolingManager, DelayDespawnVFX
// and DestroyMe. Call once at start-up.
#include "engine/scene/ComponentRegistry.hpp"

namespace ef::game {

void RegisterPoolComponents(ef::ComponentRegistry& registry = ef::ComponentRegistry::Global());

}  // namespace ef::game
