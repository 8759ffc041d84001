/*
 * Carries the one-way settings as layout fields and, on being enabled or disabled, has the
 * object's physics world refresh the effectors acting there; with no world, both handlers do
 * nothing.
 */
#include "engine/physics/PlatformEffector2D.hpp"

#include "engine/physics/PhysicsSystem.hpp"
#include "engine/physics/PhysicsWorld2D.hpp"
#include "engine/scene/Fields.hpp"
#include "engine/scene/GameObject.hpp"

namespace ef {

void PlatformEffector2D::VisitFields(FieldVisitor& v) {
    v.Field("useOneWay", useOneWay);
    v.Field("surfaceArc", surfaceArc);
    v.Field("rotationalOffset", rotationalOffset);
    v.Field("useColliderMask", useColliderMask);
    v.Field("colliderMask", colliderMask);
}

void PlatformEffector2D::OnEnable() {
    if (PhysicsWorld2D* w = PhysicsSystem::WorldOf(gameObject())) w->RefreshEffectors(gameObject());
}

void PlatformEffector2D::OnDisable() {
    // Passing this tells the refresh which effector is on its way out.
    if (PhysicsWorld2D* w = PhysicsSystem::WorldOf(gameObject()))
        w->RefreshEffectors(gameObject(), this);
}

}  // namespace ef
