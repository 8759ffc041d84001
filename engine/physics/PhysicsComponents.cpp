/*
 * Tells a component registry about the physics component types, so that scene loading can create
 * them.
 */
#include "engine/physics/PhysicsComponents.hpp"

#include "engine/physics/AreaEffector2D.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/CapsuleCollider2D.hpp"
#include "engine/physics/CircleCollider2D.hpp"
#include "engine/physics/EdgeCollider2D.hpp"
#include "engine/physics/HingeJoint2D.hpp"
#include "engine/physics/PlatformEffector2D.hpp"
#include "engine/physics/PolygonCollider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"

namespace ef {

// The registry is passed in, so a separate one can be filled as well as the global default. A new
// physics component type needs its own line here to be registered.
void RegisterPhysicsComponents(ComponentRegistry& registry) {
    registry.Register<Rigidbody2D>();
    registry.Register<BoxCollider2D>();
    registry.Register<CircleCollider2D>();
    registry.Register<CapsuleCollider2D>();
    registry.Register<PolygonCollider2D>();
    registry.Register<EdgeCollider2D>();
    registry.Register<PlatformEffector2D>();
    registry.Register<AreaEffector2D>();
    registry.Register<HingeJoint2D>();
}

}  // namespace ef
