/*
 * Adds five component types to the given registry, then registers the properties that clips and
 * tweens may drive, so one start-up call sets up both.
 */
#include "engine/render/RenderComponents.hpp"

#include "engine/render/Camera.hpp"
#include "engine/render/LineRenderer.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/SpriteMask.hpp"
#include "engine/render/SpriteRenderer.hpp"

namespace ef {

void RegisterRenderComponents(ComponentRegistry& registry) {
    registry.Register<Camera>();
    registry.Register<SpriteRenderer>();
    registry.Register<LineRenderer>();
    registry.Register<SpriteMask>();
    registry.Register<ParticleSystem>();
    RegisterRenderAnimatedProperties();
}

}  // namespace ef
