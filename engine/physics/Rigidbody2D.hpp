#pragma once
// Rigidbody2D: puts its object (and the colliders on it and below it) under the simulation.
// Units: metres, seconds, kilograms; angles in degrees, spin in degrees per second.
//
// Dynamic bodies move under gravity, forces and contacts; after every step their pose is written
// to the object's transform. Kinematic bodies move only by their velocity, by MovePosition, or
// by code setting their transform; the last two travel through the next step with the velocity
// that takes them there, so they push dynamic bodies instead of jumping into them. Static bodies
// never move by themselves.
// Setting the transform of a dynamic or static body's object (or of a parent: a character riding
// a platform it is parented to) teleports the body at the next step; velocity is kept.
// Values set before the body exists (in Awake, or while disabled) are kept and used when it is
// made. A disabled Rigidbody2D is as if it were not there: its colliders fall back to the next
// body up the parent chain or a static body. simulated = false instead takes the body and its
// colliders out of the world without changing where the colliders belong.
#include <cstdint>
#include <span>

#include "engine/core/Math.hpp"
#include "engine/physics/Collision2D.hpp"
#include "engine/scene/Component.hpp"

class b2Body;

namespace ef {

class PhysicsWorld2D;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };

enum class ForceMode2D {
    Force,    // newtons (torque: N*m), acting over the next step
    Impulse,  // newton-seconds (N*m*s), a change of momentum now
};

class Rigidbody2D : public Component {
    EF_COMPONENT(Rigidbody2D)
  public:
    Rigidbody2D();
    ~Rigidbody2D() override;

    RigidbodyType2D bodyType() const { return type_; }
    void SetBodyType(RigidbodyType2D type);
    bool isKinematic() const { return type_ == RigidbodyType2D::Kinematic; }
    bool simulated() const { return simulated_; }
    void SetSimulated(bool simulated);

    Vec2 velocity() const;  // m/s
    void SetVelocity(Vec2 velocity);
    float angularVelocity() const;  // degrees/s, counter-clockwise
    void SetAngularVelocity(float degreesPerSecond);
    float gravityScale() const { return gravityScale_; }
    void SetGravityScale(float scale);
    // kg. The mass is this value whatever the colliders' sizes (1 by default), unless
    // useAutoMass takes it from the colliders' areas and densities.
    float mass() const;
    void SetMass(float kg);
    bool useAutoMass() const { return useAutoMass_; }
    void SetUseAutoMass(bool autoMass);
    // 1/s: the fraction of velocity lost per second, roughly ("drag").
    float linearDamping() const { return linearDamping_; }
    void SetLinearDamping(float damping);
    float angularDamping() const { return angularDamping_; }
    void SetAngularDamping(float damping);
    bool freezeRotation() const { return freezeRotation_; }
    void SetFreezeRotation(bool freeze);

    // The body's pose (the transform's before the body exists).
    Vec2 position() const;
    float rotation() const;  // degrees
    // Teleports body and transform now.
    void SetPosition(Vec2 position);
    void SetRotation(float degrees);
    // Reaches the pose at the end of the next step, moving through it (kinematic and dynamic);
    // a static body teleports there.
    void MovePosition(Vec2 position);
    void MoveRotation(float degrees);

    void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
    void AddForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode2D mode = ForceMode2D::Force);
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

    bool IsAwake() const;
    void WakeUp();
    void Sleep();

    // Sum of mass() over the distinct, non-null bodies listed (kg).
    static float TotalMass(std::span<Rigidbody2D* const> bodies);

    // Layout fields: bodyType (0 Dynamic, 1 Kinematic, 2 Static), simulated, gravityScale,
    // mass, useAutoMass, linearDamping, angularDamping, freezeRotation.
    void VisitFields(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class PhysicsWorld2D;
    friend class ContactTracker;

    // What every step reads comes first, near the component's own fields. Apart from type_
    // and simulated_, the state up to listeners_ is owned by PhysicsWorld2D while the body is
    // registered.
    RigidbodyType2D type_ = RigidbodyType2D::Dynamic;
    bool simulated_ = true;
    bool hasMovePosition_ = false;
    bool hasMoveRotation_ = false;
    // A move in progress during one step: the velocity to give back afterwards.
    bool moving_ = false;
    // Riding a parent body that travels through the step: the velocity lent for it.
    bool carried_ = false;
    b2Body* body_ = nullptr;
    uint64_t seenVersion_ = 0;
    uint64_t writtenVersion_ = 0;  // the transform's version right after the last write-back
    Vec2 syncedPosition_{};        // body pose when it last met the transform
    float syncedAngle_ = 0;        // radians
    PhysicsWorld2D* world_ = nullptr;
    Vec2 movePosition_{};
    float moveAngle_ = 0;  // radians
    Vec2 savedVelocity_{};
    float savedAngularVelocity_ = 0;  // radians/s
    Vec2 carryVelocity_{};
    float carryAngularVelocity_ = 0;  // radians/s
    ContactListenerCache listeners_;  // of this body's object

    // Settings, kept while there is no body.
    float gravityScale_ = 1.0f;
    float mass_ = 1.0f;
    bool useAutoMass_ = false;
    float linearDamping_ = 0.0f;
    float angularDamping_ = 0.05f;
    bool freezeRotation_ = false;
    Vec2 velocity_{};            // used until the body exists
    float angularVelocity_ = 0;  // degrees/s, likewise
    uint64_t creationId_ = 0;
};

}  // namespace ef
