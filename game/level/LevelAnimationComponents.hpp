#pragma once
// Registers the character animation and skin components with the scene-file loader:
// PlayerAnimationController, MixSkinManager and CharacterPortrait. Call once at start-up.
#include "engine/scene/ComponentRegistry.hpp"

namespace ef::game {

void RegisterLevelAnimationComponents(
    ef::ComponentRegistry& registry = ef::ComponentRegistry::Global());

}  // namespace ef::game
