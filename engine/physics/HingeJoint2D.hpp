#pragma once
// HingeJoint2D: pins the Rigidbody2D on its object to a point, about which it may only turn: to
// the connected body (which it then drags along), or to a fixed point of the world when there is
// none. Levers, swinging planks, the links of a chain bridge.
// Units: metres; angles in degrees (counter-clockwise), turning speeds in degrees per second,
// torque in newton-metres.
//
// `anchor` is the pivot in the object's local units (scale applies). With
// autoConfigureConnectedAnchor the other side's point is wherever the pivot is when the joint is
// made; otherwise `connectedAnchor` gives it, in the connected body's local units, or as a world
// point without one. The joint's angle counts from the pose at which it was made: 0 there,
// positive as the body turns counter-clockwise relative to the connected body (or the world).
// With useLimits it stays within lowerAngle .. upperAngle; with useMotor it is driven towards
// motorSpeed with at most maxMotorTorque.
//
// The joint exists while this component is enabled on an active object and both bodies are in
// the same world; it is made at the next physics step (or Physics2D::SyncTransforms) after that
// becomes true, and made again if a body leaves and comes back (the angle then counts from the
// new pose). Limits and motor settings changed on a made joint take effect at the next step. A
// changed body, anchor or connected anchor takes effect when the joint is made again (disable and
// enable it). Without a body on its object it does nothing.
#include "engine/core/Math.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/Object.hpp"

class b2Joint;

namespace ef {

class PhysicsWorld2D;
class Rigidbody2D;

class HingeJoint2D : public Component {
    EF_COMPONENT(HingeJoint2D)
  public:
    ~HingeJoint2D() override;

    Ref<Rigidbody2D> connectedBody;  // never set: pinned to the world; destroyed: no joint
    Vec2 anchor{};                   // object-local pivot
    Vec2 connectedAnchor{};          // see above; read when autoConfigureConnectedAnchor is off
    bool autoConfigureConnectedAnchor = true;
    bool useLimits = false;
    float lowerAngle = 0;  // degrees
    float upperAngle = 0;  // degrees
    bool useMotor = false;
    float motorSpeed = 0;      // degrees per second
    float maxMotorTorque = 0;  // N*m

    // Whether the Box2D joint exists now.
    bool isConnected() const { return joint_ != nullptr; }
    // Degrees from the pose at creation; 0 without a joint.
    float jointAngle() const;
    // Degrees per second, counter-clockwise; 0 without a joint.
    float jointSpeed() const;
    // The pivot in the world, as the body has it.
    Vec2 worldAnchor() const;
    // Layout fields: connectedBody, anchor, connectedAnchor, autoConfigureConnectedAnchor,
    // useLimits, lowerAngle, upperAngle, useMotor, motorSpeed, maxMotorTorque.
    void VisitFields(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class PhysicsWorld2D;
    Rigidbody2D* OwnBody() const;

    PhysicsWorld2D* world_ = nullptr;
    b2Joint* joint_ = nullptr;
};

}  // namespace ef
