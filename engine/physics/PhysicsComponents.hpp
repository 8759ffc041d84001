#pragma once
// Registers the physics module's components with the scene-file loader: Rigidbody2D,
// BoxCollider2D, CircleCollider2D, CapsuleCollider2D, PolygonCollider2D, EdgeCollider2D,
// PlatformEffector2D and AreaEffector2D. Call once at start-up, next to creating the
// PhysicsSystem.
#include "engine/scene/ComponentRegistry.hpp"

namespace ef {

void RegisterPhysicsComponents(ComponentRegistry& registry = ComponentRegistry::Global());

}  // namespace ef
