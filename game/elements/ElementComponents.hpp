#pragma once
// Registers the level elements' components with the scene-file loader (and so with the Tiled
// level builder, which places them by class name): FireCharacterDoor, IceCharacterDoor, SharedDoor, FireCharacterKey,
// IceCharacterKey, Cage, DoorController. Also installs the goals' seams to the level flow
// (GoalLinks::Install). Call once at start-up.
#include "engine/scene/ComponentRegistry.hpp"

namespace ef::game {

void RegisterElementComponents(ef::ComponentRegistry& registry = ef::ComponentRegistry::Global());

}  // namespace ef::game
