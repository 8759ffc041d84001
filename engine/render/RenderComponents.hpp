#pragma once
// Registers the render module's components with the scene-file loader: Camera,
// SpriteRenderer, LineRenderer, SpriteMask and ParticleSystem, and their properties that clips
// and tweens may drive ("SpriteRenderer.color", ".sprite", ".flipX", "LineRenderer.color").
// Call once at start-up.
#include "engine/scene/ComponentRegistry.hpp"

namespace ef {

void RegisterRenderComponents(ComponentRegistry& registry = ComponentRegistry::Global());
void RegisterRenderAnimatedProperties();

}  // namespace ef
