/*
 * Exposes the effector's settings to field visitors and has the physics world refresh the object's
 * effectors when the component is enabled or disabled; without a world, neither does anything.
 */
#include "engine/physics/AreaEffector2D.hpp"

#include "engine/physics/PhysicsSystem.hpp"
#include "engine/physics/PhysicsWorld2D.hpp"
#include "engine/scene/Fields.hpp"
#include "engine/scene/GameObject.hpp"

namespace ef {

void AreaEffector2D::VisitFields(FieldVisitor& v) {
    // Visitors get the members themselves, so changing a value here triggers no refresh.
    v.Field("forceAngle", forceAngle);
    v.Field("forceMagnitude", forceMagnitude);
    v.Field("useGlobalAngle", useGlobalAngle);
    v.Field("drag", drag);
    v.Field("angularDrag", angularDrag);
    v.Field("useColliderMask", useColliderMask);
    v.Field("colliderMask", colliderMask);
}

void AreaEffector2D::OnEnable() {
    if (PhysicsWorld2D* w = PhysicsSystem::WorldOf(gameObject())) w->RefreshEffectors(gameObject());
}

// Hands over this component as well, telling the world which effector is being disabled.
void AreaEffector2D::OnDisable() {
    if (PhysicsWorld2D* w = PhysicsSystem::WorldOf(gameObject()))
        w->RefreshEffectors(gameObject(), this);
}

}  // namespace ef
