#pragma once
// Registers the render module's components with the scene-file loader: Camera,
// SpriteRenderer, LineRenderer, SpriteMask and ParticleSystem. Call once at start-up.
#include "engine/scene/ComponentRegistry.hpp"

namespace ef {

void RegisterRenderComponents(ComponentRegistry& registry = ComponentRegistry::Global());

}  // namespace ef
