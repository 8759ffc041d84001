#pragma once
// Registers the level characters' components with the scene-file loader: FireController,
// IceController and BoxDetector. Call once at start-up.
#include "engine/scene/ComponentRegistry.hpp"

namespace ef::game {

void RegisterPlayerComponents(ef::ComponentRegistry& registry = ef::ComponentRegistry::Global());

}  // namespace ef::game
