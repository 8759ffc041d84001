/*
 * Registers a hinge with the physics world of its scene and reads the live Box2D joint back in
 * degrees. Enabling only puts the component on the world's list; the b2RevoluteJoint is made in a
 * later sync pass, so joint_ can be null while world_ is set, and the getters have an answer for
 * that state.
 */
#include "engine/physics/HingeJoint2D.hpp"

#include "engine/physics/Box2DConvert.hpp"

#include <box2d/box2d.h>

#include "engine/physics/PhysicsSystem.hpp"
#include "engine/physics/PhysicsWorld2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/scene/Fields.hpp"
#include "engine/scene/GameObject.hpp"

namespace ef {

using physics_detail::V;

HingeJoint2D::~HingeJoint2D() {
    // The world's list holds a plain pointer to this component, so it has to be taken off before
    // the memory goes.
    if (world_) world_->RemoveJoint(*this);
}

void HingeJoint2D::OnEnable() {
    if (PhysicsWorld2D* w = PhysicsSystem::WorldToJoin(*this)) w->AddJoint(*this);
}

void HingeJoint2D::OnDisable() {
    if (world_) world_->RemoveJoint(*this);
}

Rigidbody2D* HingeJoint2D::OwnBody() const {
    for (const auto& c : gameObject().components())
        if (auto* rb = dynamic_cast<Rigidbody2D*>(c.get()); rb && rb->isActiveAndEnabled())
            return rb;
    return nullptr;
}

float HingeJoint2D::jointAngle() const {
    if (!joint_) return 0;
    return static_cast<const b2RevoluteJoint*>(joint_)->GetJointAngle() * kRad2Deg;
}

float HingeJoint2D::jointSpeed() const {
    if (!joint_) return 0;
    return static_cast<const b2RevoluteJoint*>(joint_)->GetJointSpeed() * kRad2Deg;
}

Vec2 HingeJoint2D::worldAnchor() const {
    // MakeJoint makes the object's own body side B, so anchor B is the pivot as that body carries
    // it.
    if (joint_) return V(joint_->GetAnchorB());
    return transform().TransformPoint(anchor);
}

void HingeJoint2D::VisitFields(FieldVisitor& v) {
    v.Field("connectedBody", connectedBody);
    v.Field("anchor", anchor);
    v.Field("connectedAnchor", connectedAnchor);
    v.Field("autoConfigureConnectedAnchor", autoConfigureConnectedAnchor);
    v.Field("useLimits", useLimits);
    v.Field("lowerAngle", lowerAngle, {-360, 360, "deg"});
    v.Field("upperAngle", upperAngle, {-360, 360, "deg"});
    v.Field("useMotor", useMotor);
    v.Field("motorSpeed", motorSpeed, {-36000, 36000, "deg/s"});
    v.Field("maxMotorTorque", maxMotorTorque, {0, 1e9, "N*m"});
}

}  // namespace ef
