/*
 * Adds three component types to the given registry, after which scene and prefab files can refer
 * to them.
 */
#include "game/core/pool/PoolComponents.hpp"

#include "game/core/pool/DelayDespawnVFX.hpp"
#include "game/core/pool/DestroyMe.hpp"
#include "game/core/pool/PoolingManager.hpp"

namespace ef::game {

void RegisterPoolComponents(ef::ComponentRegistry& registry) {
    registry.Register<PoolingManager>();
    registry.Register<DelayDespawnVFX>();
    registry.Register<DestroyMe>();
}

}  // namespace ef::game
