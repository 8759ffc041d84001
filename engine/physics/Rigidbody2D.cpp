/*
 * Holds a body's settings in plain fields and passes them on to a Box2D body while one exists.
 * Enabling joins a physics world, and disabling or destruction leaves it. Most setters store the
 * value first and then push it to the live body; velocities instead live in one place at a time,
 * the body or the fields. Changes that affect mass go through the world's ApplyMass, and teleports
 * go through the world too. MovePosition and MoveRotation only leave a request for the next step,
 * while forces need a live body at once.
 */
#include "engine/physics/Rigidbody2D.hpp"

#include "engine/physics/Box2DConvert.hpp"

#include <box2d/box2d.h>

#include <algorithm>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/physics/PhysicsSystem.hpp"
#include "engine/physics/PhysicsWorld2D.hpp"
#include "engine/scene/Fields.hpp"
#include "engine/scene/GameObject.hpp"

namespace ef {

using physics_detail::B;
using physics_detail::ToBox2D;
using physics_detail::V;
namespace {

// Starts at 1, so no constructed body carries the field's default of 0. The counter has no lock,
// so bodies must not be constructed on several threads at once.
uint64_t gNextBodyId = 1;

}  // namespace

Rigidbody2D::Rigidbody2D() : creationId_(gNextBodyId++) {}

Rigidbody2D::~Rigidbody2D() {
    // The world lists bodies by raw pointer, so one still registered has to leave before its
    // memory goes.
    if (world_) world_->RemoveBody(*this);
}

void Rigidbody2D::OnEnable() {
    if (PhysicsWorld2D* w = PhysicsSystem::WorldToJoin(*this)) w->AddBody(*this);
}

void Rigidbody2D::OnDisable() {
    if (world_) world_->RemoveBody(*this);
}

void Rigidbody2D::VisitFields(FieldVisitor& v) {
    // Through the setters: a body that is already simulated takes the values at once.
    RigidbodyType2D type = type_;
    // The locals start from the current values, so a field the visitor leaves alone comes back
    // unchanged and its setter does nothing.
    bool simulated = simulated_, autoMass = useAutoMass_, freeze = freezeRotation_;
    float gravity = gravityScale_, mass = mass_, linear = linearDamping_, angular = angularDamping_;
    v.Field("bodyType", type, {0, 2});
    v.Field("simulated", simulated);
    v.Field("gravityScale", gravity, {-10, 10});
    v.Field("mass", mass, {0.0001, 10000, "kg"});
    v.Field("useAutoMass", autoMass);
    v.Field("linearDamping", linear, {0, 1000, "1/s"});
    v.Field("angularDamping", angular, {0, 1000, "1/s"});
    v.Field("freezeRotation", freeze);
    SetBodyType(type);
    SetSimulated(simulated);
    // Unchanged values skip their setters from here on, because those act even on an equal value:
    // SetGravityScale would wake a sleeping body, and SetMass would apply the mass again.
    if (gravity != gravityScale_) SetGravityScale(gravity);
    if (mass != mass_) SetMass(mass);
    if (autoMass != useAutoMass_) SetUseAutoMass(autoMass);
    if (linear != linearDamping_) SetLinearDamping(linear);
    if (angular != angularDamping_) SetAngularDamping(angular);
    if (freeze != freezeRotation_) SetFreezeRotation(freeze);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    // An enum can hold any integer cast to it; a 3, for example, is reported and the old type
    // stays.
    if (type != RigidbodyType2D::Dynamic && type != RigidbodyType2D::Kinematic &&
        type != RigidbodyType2D::Static) {
        log::Warningf(
            "Rigidbody2D.bodyType on \"{}\": {} is not a body type (0 Dynamic, 1 Kinematic, 2 "
            "Static)",
            gameObject().name, static_cast<int>(type));
        return;
    }
    if (type == type_) return;
    type_ = type;
    if (!body_) return;
    // Box2D ends the body's contacts here; pairs that touch again in the next step go on.
    body_->SetType(ToBox2D(type));
    // A move requested under the old type is dropped, whether still waiting or under way.
    moving_ = hasMovePosition_ = hasMoveRotation_ = false;
    // Box2D recomputes the mass from the fixtures when the type changes, so the configured mass
    // has to be put back.
    world_->ApplyMass(*this);
}

void Rigidbody2D::SetSimulated(bool simulated) {
    if (simulated == simulated_) return;
    simulated_ = simulated;
    if (body_) body_->SetEnabled(simulated);
}

Vec2 Rigidbody2D::velocity() const {
    return body_ ? V(body_->GetLinearVelocity()) : velocity_;
}

void Rigidbody2D::SetVelocity(Vec2 v) {
    if (body_)
        body_->SetLinearVelocity(B(v));
    else
        velocity_ = v;
}

float Rigidbody2D::angularVelocity() const {
    return body_ ? body_->GetAngularVelocity() * kRad2Deg : angularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    if (body_)
        body_->SetAngularVelocity(degreesPerSecond * kDeg2Rad);
    else
        angularVelocity_ = degreesPerSecond;
}

void Rigidbody2D::SetGravityScale(float scale) {
    gravityScale_ = scale;
    if (body_) {
        body_->SetGravityScale(scale);
        // Box2D does not integrate a sleeping body, so without this the new scale would show only
        // once something else woke it.
        body_->SetAwake(true);
    }
}

float Rigidbody2D::mass() const {
    // Box2D reports 0 kg for static and kinematic bodies, so those answer with the configured mass
    // even under useAutoMass.
    if (body_ && useAutoMass_ && body_->GetType() == b2_dynamicBody) return body_->GetMass();
    return mass_;
}

void Rigidbody2D::SetMass(float kg) {
    // Written as a negation so that NaN is refused along with zero and negative values.
    if (!(kg > 0)) {
        log::Warningf("Rigidbody2D.SetMass on \"{}\": mass must be above 0 kg (got {})",
                      gameObject().name, kg);
        return;
    }
    mass_ = kg;
    if (world_) world_->ApplyMass(*this);
}

void Rigidbody2D::SetUseAutoMass(bool autoMass) {
    useAutoMass_ = autoMass;
    if (world_) world_->ApplyMass(*this);
}

void Rigidbody2D::SetLinearDamping(float damping) {
    linearDamping_ = damping;
    if (body_) body_->SetLinearDamping(damping);
}

void Rigidbody2D::SetAngularDamping(float damping) {
    angularDamping_ = damping;
    if (body_) body_->SetAngularDamping(damping);
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
    freezeRotation_ = freeze;
    if (!body_) return;
    body_->SetFixedRotation(freeze);  // resets the mass data
    world_->ApplyMass(*this);
}

Vec2 Rigidbody2D::position() const {
    return body_ ? V(body_->GetPosition()) : transform().position().xy();
}

float Rigidbody2D::rotation() const {
    return body_ ? body_->GetAngle() * kRad2Deg : transform().rotation();
}

void Rigidbody2D::SetPosition(Vec2 p) {
    Transform& t = transform();
    t.SetPosition({p.x, p.y, t.position().z});
    // Only the position changes: z stays the transform's and the angle is the body's own. Reading
    // body_ after testing only world_ relies on a registered body always having its Box2D body.
    if (world_) world_->Teleport(*this, p, body_->GetAngle());
}

void Rigidbody2D::SetRotation(float degrees) {
    transform().SetRotation(degrees);
    if (world_) world_->Teleport(*this, V(body_->GetPosition()), degrees * kDeg2Rad);
}

void Rigidbody2D::MovePosition(Vec2 p) {
    // Position and rotation have separate flags, so either can be requested alone; a second call
    // before the step replaces the first.
    hasMovePosition_ = true;
    movePosition_ = p;
}

void Rigidbody2D::MoveRotation(float degrees) {
    hasMoveRotation_ = true;
    moveAngle_ = degrees * kDeg2Rad;
}

void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
    if (!body_) {
        log::Warningf(
            "Rigidbody2D.AddForce on \"{}\": the body is not in a physics world (disabled or "
            "inactive)",
            gameObject().name);
        return;
    }
    // With 2 kg and a 0.02 s step, a force of 10 N adds 0.1 m/s, while an impulse of 10 N*s adds 5
    // m/s immediately. Passing true wakes a sleeping body, which would otherwise ignore the push.
    if (mode == ForceMode2D::Force)
        body_->ApplyForceToCenter(B(force), true);
    else
        body_->ApplyLinearImpulseToCenter(B(force), true);
}

void Rigidbody2D::AddForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode2D mode) {
    if (!body_) {
        log::Warningf(
            "Rigidbody2D.AddForceAtPosition on \"{}\": the body is not in a physics world "
            "(disabled or inactive)",
            gameObject().name);
        return;
    }
    // A point away from the centre of mass also turns the body: 10 N upwards applied 0.5 m to its
    // right gives 5 N*m counter-clockwise.
    if (mode == ForceMode2D::Force)
        body_->ApplyForce(B(force), B(worldPoint), true);
    else
        body_->ApplyLinearImpulse(B(force), B(worldPoint), true);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    if (!body_) {
        log::Warningf(
            "Rigidbody2D.AddTorque on \"{}\": the body is not in a physics world (disabled or "
            "inactive)",
            gameObject().name);
        return;
    }
    if (mode == ForceMode2D::Force)
        body_->ApplyTorque(torque, true);
    else
        body_->ApplyAngularImpulse(torque, true);
}

bool Rigidbody2D::IsAwake() const {
    return body_ && body_->IsAwake();
}
void Rigidbody2D::WakeUp() {
    if (body_) body_->SetAwake(true);
}
void Rigidbody2D::Sleep() {
    // Box2D also zeroes the velocities and pending forces of a body put to sleep this way.
    if (body_) body_->SetAwake(false);
}

float Rigidbody2D::TotalMass(std::span<Rigidbody2D* const> bodies) {
    std::vector<const Rigidbody2D*> seen;
    float sum = 0;
    for (const Rigidbody2D* b : bodies) {
        // Listing a body twice counts it once: a, b, a, null with masses 2 and 3 gives 5. An empty
        // list gives 0.
        if (!b || std::find(seen.begin(), seen.end(), b) != seen.end()) continue;
        seen.push_back(b);
        sum += b->mass();
    }
    return sum;
}

}  // namespace ef
