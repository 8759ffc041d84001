#pragma once
// Collider2D: the base of the 2D colliders (box, circle, capsule, polygon, edge).
//
// Body: a collider's shapes belong to the first enabled Rigidbody2D on its own object or up its
// parent chain; without one, the collider rides a static body at its object's pose (one for all
// such colliders of the object).
// Sizes, offsets and points are in the object's local units (world units, metres, before scale);
// the object's world scale applies, mirroring included. The collision layer is the object's
// GameObject::layer (0..31), read every physics step.
//
// Values changed through the setters take effect at once. A move of the object's transform
// reaches the physics world at the next physics step (or Physics2D::SyncTransforms()).
// Contacts and their handlers: engine/physics/README.md.
#include <cstdint>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/physics/ColliderShape.hpp"
#include "engine/physics/Collision2D.hpp"
#include "engine/scene/Component.hpp"

class b2Body;
class b2Fixture;

namespace ef {

class PhysicsWorld2D;
class Rigidbody2D;
class PlatformEffector2D;
class AreaEffector2D;

// Surface response. Two colliders mix friction as the square root of the product of theirs and
// bounciness as the larger of the two.
struct PhysicsMaterial2D {
    float friction = 0.4f;    // unitless
    float bounciness = 0.0f;  // 0: no bounce, 1: elastic
    constexpr bool operator==(const PhysicsMaterial2D&) const = default;
};

class Collider2D : public Component {
  public:
    ~Collider2D() override;

    bool isTrigger() const { return isTrigger_; }
    void SetTrigger(bool trigger);
    Vec2 offset() const { return offset_; }
    void SetOffset(Vec2 offset);
    const PhysicsMaterial2D& material() const { return material_; }
    void SetMaterial(PhysicsMaterial2D material);
    float friction() const { return material_.friction; }
    float bounciness() const { return material_.bounciness; }
    // kg per square metre; sets the body's mass only with Rigidbody2D::useAutoMass. Triggers
    // never add mass.
    float density() const { return density_; }
    void SetDensity(float density);
    // Lets an effector on the same object (one-way platform, area force) act through this
    // collider. Off by default.
    bool usedByEffector() const { return usedByEffector_; }
    void SetUsedByEffector(bool used);

    // The body this collider rides; nullptr when it rides its object's static body.
    Rigidbody2D* attachedRigidbody() const { return rigidbody_; }
    int layer() const;
    // Increases with every collider made in the process; orders contact handlers.
    uint64_t creationId() const { return creationId_; }
    // World-space bounds of the shapes at the transform's current pose (empty for no shape).
    Rect bounds() const;
    // The point lies inside one of the shapes as the physics world has them (edges and chains
    // have no inside).
    bool OverlapPoint(Vec2 worldPoint) const;
    // Touching as of the last physics step.
    bool IsTouching(const Collider2D& other) const;
    bool IsTouchingLayers(int layerMask = ~0) const;

    // Layout fields: isTrigger, offset, friction, bounciness, density, usedByEffector (and the
    // shape's own, in each class).
    void VisitFields(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

    // The collider's shapes carried through `m` (object local space to body space).
    virtual void BuildShapes(const ShapeMapping& m, std::vector<ColliderShape>& out) const = 0;

  protected:
    Collider2D();
    // Subclasses call this after changing one of their shape values.
    void ShapeChanged();

  private:
    friend class PhysicsWorld2D;
    friend class ContactTracker;

    // What every step reads comes first, near the component's own fields. Apart from the
    // settings at the end (and isTrigger_, usedByEffector_), this is state owned by
    // PhysicsWorld2D while the collider is registered.
    uint64_t seenVersion_ = 0;
    b2Body* body_ = nullptr;     // rigidbody_'s body or ownBody_
    b2Body* ownBody_ = nullptr;  // the static body of its object's colliders without a rigidbody
    int builtLayer_ = 0;
    bool isTrigger_ = false;
    bool usedByEffector_ = false;
    bool warnedBadShape_ = false;
    PhysicsWorld2D* world_ = nullptr;
    Rigidbody2D* rigidbody_ = nullptr;
    PlatformEffector2D* platformEffector_ = nullptr;
    AreaEffector2D* areaEffector_ = nullptr;
    ContactListenerCache listeners_;  // of this collider's object
    uintptr_t chainKey_ = 0;          // identity of the parent chain when the body was chosen
    std::vector<b2Fixture*> fixtures_;
    ShapeMapping builtMapping_{};

    Vec2 offset_{};
    PhysicsMaterial2D material_{};
    float density_ = 1.0f;
    uint64_t creationId_ = 0;
};

}  // namespace ef
