/*
 * Adds the content components to the given registry. A string in braces is a second name for the
 * type, so "Trigger" finds TriggerZone as well as its own name does.
 */
#include "engine/content/ContentComponents.hpp"

#include "engine/content/DynamicBox.hpp"
#include "engine/content/LevelMap.hpp"
#include "engine/content/SpawnPoint.hpp"
#include "engine/content/TerrainPath.hpp"
#include "engine/content/TileLayerRenderer.hpp"
#include "engine/content/TriggerZone.hpp"

namespace ef {

void RegisterContentComponents(ComponentRegistry& registry) {
    registry.Register<TriggerZone>({"Trigger"});
    registry.Register<SpawnPoint>();
    registry.Register<TerrainPath>({"Terrain"});
    registry.Register<DynamicBox>();
    registry.Register<TileLayerRenderer>();
    registry.Register<LevelMap>();
}

}  // namespace ef
