#pragma once
// The one registration of the game's component classes: every class of game/ that a scene,
// prefab or level map may name, and the engine's classes they use (content, physics, render,
// skeletons, the interface canvas). Registering twice changes nothing.
#include "engine/scene/ComponentRegistry.hpp"

namespace ef::game {

void RegisterGameComponents(ef::ComponentRegistry& registry = ef::ComponentRegistry::Global());

}  // namespace ef::game
