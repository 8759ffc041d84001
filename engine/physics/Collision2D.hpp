#pragma once
// What collision handlers receive (Component::OnCollisionEnter2D / Stay2D / Exit2D), seen from
// the object that receives it: `otherCollider` is its own collider, `collider` the one it
// touched. Valid during the handler only; keep Refs, not the struct.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/scene/Object.hpp"

namespace ef {

class Collider2D;
class Rigidbody2D;
class GameObject;
class Transform;
class ContactTracker;

struct ContactPoint2D {
    Vec2 point;            // world position
    Vec2 normal;           // unit; points from the other collider towards the receiver's
    float separation = 0;  // metres; negative while the shapes overlap
};

struct Collision2D {
    Collider2D* collider = nullptr;         // the other object's collider
    Collider2D* otherCollider = nullptr;    // the receiver's own collider
    Rigidbody2D* rigidbody = nullptr;       // the other collider's body; nullptr when static
    Rigidbody2D* otherRigidbody = nullptr;  // the receiver's body; nullptr when static
    GameObject* gameObject = nullptr;       // the other collider's object
    Transform* transform = nullptr;         // its transform
    // The other body's velocity minus the receiver's (m/s); on enter, as they met (before the
    // contact was solved), afterwards as of the end of the step.
    Vec2 relativeVelocity;
    // False while an effector lets the two pass through each other (one-way platform).
    bool enabled = true;

    // Contact points (none on exit). Worked out when first asked for.
    int contactCount() const { return static_cast<int>(contacts().size()); }
    const ContactPoint2D& GetContact(int i) const { return contacts()[static_cast<size_t>(i)]; }
    std::span<const ContactPoint2D> contacts() const;

  private:
    friend class ContactTracker;
    const ContactTracker* source_ = nullptr;  // nullptr: no contact points (exit)
    uint64_t lowId_ = 0, highId_ = 0;         // the pair, by creation ids
    mutable std::vector<ContactPoint2D>* points_ = nullptr;
    mutable bool filled_ = false;
};

// Engine bookkeeping: whether an object has any component that may handle contacts (anything
// but the physics components themselves), remembered until a component is attached anywhere
// (GameObject::componentAttachCount). A component removed since may leave it saying yes: that
// only costs a walk over components that do not listen.
struct ContactListenerCache {
    uint64_t attachStamp = ~uint64_t{0};
    bool any = true;
};

}  // namespace ef
