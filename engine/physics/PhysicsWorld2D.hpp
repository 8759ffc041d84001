#pragma once
// PhysicsWorld2D: the simulation of one scene and the bookkeeping that ties the scene's
// Rigidbody2D and Collider2D components to it. PhysicsSystem makes one on demand for the active
// scene and for the persistent scene and destroys it with its scene; objects in different scenes
// never touch. Components register from OnEnable and leave from OnDisable.
//
// Step(dt), in phases:
//   1. sync       objects moved to another scene change world; layer, parent-chain and transform
//                 changes since the last step reach the bodies (teleports; the velocity that
//                 carries a kinematic body to its new pose within this step); joints whose
//                 bodies are both here are made, and their limits and motors refreshed
//   2. effectors  area effector forces and drag
//   3. simulate   the Box2D step; contacts are only recorded
//   4. write back dynamic and kinematic poses go to their transforms, parents before children
//   5. dispatch   enter / stay / exit handlers
// Nothing is created or destroyed while Box2D is inside its step: registrations arriving then
// are queued and done right after it.
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/physics/ColliderShape.hpp"
#include "engine/physics/RaycastHit2D.hpp"
#include "engine/scene/Object.hpp"

class b2World;
class b2Body;
class b2Fixture;

namespace ef {

class Scene;
class GameObject;
class Collider2D;
class Rigidbody2D;
class HingeJoint2D;
class Component;
class ContactTracker;
class PhysicsSystem;

struct PhysicsWorldDef {
    Vec2 gravity{0.0f, -9.81f};  // m/s^2
    int velocityIterations = 8;
    int positionIterations = 3;
    bool allowSleeping = true;
    bool profiling = false;  // time the phases into profile() (costs a clock read per phase)
};

// Milliseconds spent in each phase of the last step (with profiling on).
struct PhysicsProfile {
    float sync = 0, effectors = 0, simulate = 0, writeBack = 0, dispatch = 0;
};

// What a query looks at: layers (a bit per layer) and whether triggers count.
struct QueryFilter {
    int layerMask = ~0;
    bool hitTriggers = true;
};

class PhysicsWorld2D {
  public:
    PhysicsWorld2D(Scene& scene, PhysicsSystem& system, const PhysicsWorldDef& def);
    ~PhysicsWorld2D();
    PhysicsWorld2D(const PhysicsWorld2D&) = delete;
    PhysicsWorld2D& operator=(const PhysicsWorld2D&) = delete;

    Scene& scene() const { return scene_; }
    Vec2 gravity() const;
    void SetGravity(Vec2 gravity);

    void Step(float dt);
    // Phase 1 alone: makes queries see transforms moved since the last step.
    void SyncTransforms();
    const PhysicsProfile& profile() const { return profile_; }
    void SetProfiling(bool on) { profiling_ = on; }
    size_t bodyCount() const { return bodies_.size(); }
    size_t colliderCount() const { return colliders_.size(); }

    // Queries. Rays and segments do not report a collider they start inside. Results of the
    // *All forms come ordered by distance (casts) or by creation id (overlaps); the single forms
    // of overlaps answer the collider made first.
    RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance, QueryFilter filter) const;
    void RaycastAll(Vec2 origin, Vec2 direction, float distance, QueryFilter filter,
                    std::vector<RaycastHit2D>& out) const;
    void OverlapPoint(Vec2 point, QueryFilter filter, std::vector<Collider2D*>& out) const;
    void OverlapCircle(Vec2 center, float radius, QueryFilter filter,
                       std::vector<Collider2D*>& out) const;
    void OverlapBox(Vec2 center, Vec2 size, float angleDegrees, QueryFilter filter,
                    std::vector<Collider2D*>& out) const;
    void OverlapSegment(Vec2 a, Vec2 b, QueryFilter filter, std::vector<Collider2D*>& out) const;

    // Registration, called by the components.
    void AddCollider(Collider2D& collider);
    // notify: send exit handlers for its contacts (false only from a destructor).
    void RemoveCollider(Collider2D& collider, bool notify = true);
    void RebuildCollider(Collider2D& collider);
    void AddBody(Rigidbody2D& body);
    void RemoveBody(Rigidbody2D& body);
    // Joints are made in the sync phase, once both of their bodies are in this world.
    void AddJoint(HingeJoint2D& joint);
    void RemoveJoint(HingeJoint2D& joint);
    // Effectors on `object` changed; `leaving` is one that is being disabled.
    void RefreshEffectors(GameObject& object, const Component* leaving = nullptr);
    // Rigidbody2D settings that change the mass.
    void ApplyMass(Rigidbody2D& body);
    // Moves a body now (Rigidbody2D::SetPosition), waking what it may now touch.
    void Teleport(Rigidbody2D& body, Vec2 position, float angleRadians);
    // The world was going to be destroyed with its scene; it forgets every component.
    void DetachAll();

    ContactTracker& contacts() { return *tracker_; }
    // Colliders a one-way platform acts through (none: contacts skip the one-way test).
    int platformColliders() const { return platformColliders_; }
    b2World& box2d() { return *world_; }
    PhysicsSystem& system() const { return system_; }
    bool isLocked() const;

  private:
    struct Pending {
        enum class Op { AddCollider, RemoveCollider, RebuildCollider, AddBody, RemoveBody } op;
        ObjectId target;
    };

    // Phases.
    // dt 0: teleport kinematic bodies too (SyncTransforms outside a step).
    void SyncPhase(float dt);
    void EffectorPhase(float dt);
    void SimulatePhase(float dt);
    void WriteBackPhase();
    void RunPending();

    void MoveStrays();
    void SyncBody(Rigidbody2D& rb, float dt);
    void SyncCollider(Collider2D& c);
    void SyncJoints();
    void MakeJoint(HingeJoint2D& j);
    void BreakJointsOf(const b2Body& body);
    b2Body& Ground();
    Rigidbody2D* MovingCarrierOf(const Rigidbody2D& rb) const;
    void Carry(Rigidbody2D& rb, const Rigidbody2D& carrier, Vec2 position, float angle, float dt);
    void Attach(Collider2D& c);
    void Detach(Collider2D& c);
    void Reattach(Collider2D& c) {
        Detach(c);
        Attach(c);
    }
    void DestroyFixtures(Collider2D& c);
    void BuildFixtures(Collider2D& c);
    b2Body* AcquireOwnBody(Collider2D& c);
    void ReleaseOwnBody(Collider2D& c);
    ShapeMapping MappingFor(const Collider2D& c) const;
    Rigidbody2D* FindBodyFor(const Collider2D& c) const;
    void ResolveEffectors(Collider2D& c, const Component* leaving);
    void Teleport(b2Body& body, Vec2 position, float angle);
    void WakeAround(b2Body& body);
    void WakeOverlapping(const std::vector<b2Fixture*>& fixtures);
    void RefilterAll();

    Scene& scene_;
    PhysicsSystem& system_;
    std::unique_ptr<ContactTracker> tracker_;
    std::unique_ptr<b2World> world_;
    int velocityIterations_;
    int positionIterations_;
    bool profiling_;
    std::vector<Rigidbody2D*> bodies_;    // creation order
    std::vector<Collider2D*> colliders_;  // creation order
    std::vector<HingeJoint2D*> joints_;   // registration order
    b2Body* ground_ = nullptr;            // what joints without a connected body pin to
    // Beside each of colliders_, what its last sync saw of its object: the step's check of an
    // unchanged collider reads only this and the object, not the collider.
    struct SeenObject {
        const GameObject* object;
        uint64_t version;  // the transform's
        int layer;
    };
    std::vector<SeenObject> seen_;
    std::vector<Pending> pending_;
    std::vector<Rigidbody2D*> strayBodies_;
    std::vector<Rigidbody2D*> dynamicBodies_;  // this step's, in creation order
    std::vector<Collider2D*> strayColliders_;
    int areaColliders_ = 0;      // colliders an area effector acts through
    int platformColliders_ = 0;  // colliders a one-way platform acts through
    uint64_t seenMatrixVersion_ = 0;
    PhysicsProfile profile_;
    std::vector<std::pair<int, Rigidbody2D*>> writeOrder_;
    std::vector<Rigidbody2D*> lent_;  // bodies given a move's or a carrier's velocity this step
    std::vector<ColliderShape> shapes_;
    std::vector<std::pair<const void*, b2Body*>> pushed_;  // area effector and body, once per step
};

}  // namespace ef
