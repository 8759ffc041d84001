#pragma once
// Registers the content module's components with the scene-file and level loaders, under the
// class names maps use: TriggerZone ("Trigger"), SpawnPoint, TerrainPath ("Terrain"),
// DynamicBox, TileLayerRenderer and LevelMap.
#include "engine/scene/ComponentRegistry.hpp"

namespace ef {

void RegisterContentComponents(ComponentRegistry& registry = ComponentRegistry::Global());

}  // namespace ef
