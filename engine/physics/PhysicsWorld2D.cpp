/*
 * Mirrors one scene's bodies, colliders and hinges into a b2World and carries poses both ways. A
 * step first pulls transform changes into Box2D, applies area effectors, simulates, writes the new
 * poses back to the transforms, and last dispatches the contact events the tracker gathered.
 * Transform version numbers tell moves made by code from the world's own writes. Adding or
 * removing bodies and colliders while Box2D is locked is queued by object id and run once the step
 * has ended. Queries walk the broad phase directly and report colliders, not fixtures.
 */
#include "engine/physics/PhysicsWorld2D.hpp"

#include "engine/physics/Box2DConvert.hpp"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.hpp"
#include "engine/physics/AreaEffector2D.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/ContactTracker.hpp"
#include "engine/physics/HingeJoint2D.hpp"
#include "engine/physics/PhysicsSystem.hpp"
#include "engine/physics/PlatformEffector2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Scene.hpp"

namespace ef {

using physics_detail::B;
using physics_detail::ToBox2D;
using physics_detail::V;
namespace {

// Transform moves smaller than this (metres, radians) are float noise, not moves.
constexpr float kPoseTolerance = 1e-5f;
// Shapes are rebuilt only when their mapping into body space changes by more than this.
constexpr float kMappingTolerance = 1e-5f;
// "Infinite" rays end here (metres).
constexpr float kMaxRayLength = 1e5f;
// Shapes smaller than this (metres) cannot collide reliably.
constexpr float kMinShapeSize = 1e-3f;

struct Pose {
    Vec2 position;
    float angle;  // radians
};

// Takes the world pose and drops z, which physics does not use; WriteBackPhase puts the
// transform's own z back.
Pose PoseOf(const Transform& t) {
    const Vec3 p = t.position();
    return {{p.x, p.y}, t.rotation() * kDeg2Rad};
}

bool SamePose(const Pose& p, const b2Body& b) {
    const b2Vec2& q = b.GetPosition();
    // Angles are compared as they stand, without wrapping, so a full turn counts as a different
    // pose.
    return std::fabs(p.position.x - q.x) <= kPoseTolerance &&
           std::fabs(p.position.y - q.y) <= kPoseTolerance &&
           std::fabs(p.angle - b.GetAngle()) <= kPoseTolerance;
}

// Identity of the chain of parents: changes when the object is re-parented anywhere above.
uintptr_t ChainKey(const Transform& t) {
    // The multiplication makes the order of the chain count as well as its members. Overflow
    // simply wraps, as the type is unsigned.
    uintptr_t key = 0;
    for (const Transform* p = &t; p; p = p->parent())
        key = key * 1000003u ^ reinterpret_cast<uintptr_t>(p);
    return key;
}

// 0 for an object without a parent; WriteBackPhase sorts by this to write parents before children.
int Depth(const Transform& t) {
    int d = 0;
    for (const Transform* p = t.parent(); p; p = p->parent()) ++d;
    return d;
}

// Box2D offers user data only through a non-const fixture; reading it changes nothing.
Collider2D* ColliderOf(const b2Fixture* f) {
    return reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}

bool Passes(const Collider2D& c, const QueryFilter& f) {
    if (!f.hitTriggers && c.isTrigger()) return false;
    // The mask is shifted as unsigned so that a mask with the top bit set, such as ~0, brings in
    // zeros. A mask of 1024 lets layer 10 through, since 1024 >> 10 is 1.
    return (static_cast<unsigned>(f.layerMask) >> (c.layer() & 31)) & 1u;
}

// Works only on the entries from index `from` on, so whatever the caller already had in the list
// keeps its place. Sorting by creation id puts repeats of a collider side by side, which
// std::unique needs; a chain, for one, can report its collider once per segment.
void SortUnique(std::vector<Collider2D*>& v, size_t from) {
    auto first = v.begin() + static_cast<std::ptrdiff_t>(from);
    std::sort(first, v.end(),
              [](Collider2D* a, Collider2D* b) { return a->creationId() < b->creationId(); });
    v.erase(std::unique(first, v.end()), v.end());
}

// Drops points closer than Box2D's welding distance to the previous one (and, for loops, the
// last to the first), which Box2D would otherwise refuse.
std::vector<b2Vec2> Welded(const std::vector<Vec2>& pts, bool loop) {
    std::vector<b2Vec2> out;
    out.reserve(pts.size());
    // The 1% margin on the squared distance keeps points lying right at the welding distance from
    // slipping through on rounding.
    const float min2 = b2_linearSlop * b2_linearSlop * 1.01f;
    for (Vec2 p : pts)
        if (out.empty() || b2DistanceSquared(out.back(), B(p)) > min2) out.push_back(B(p));
    if (loop)
        while (out.size() > 1 && b2DistanceSquared(out.back(), out.front()) <= min2) out.pop_back();
    return out;
}

// Turns away point sets with too few or too many vertices, or with next to no area. It looks at
// each triangle that has p[0] as a corner: a 1 x 1 box reaches 1, points on one line give 0, and
// the largest must exceed 1e-6.
bool GoodPolygon(const std::vector<b2Vec2>& p) {
    if (p.size() < 3 || p.size() > static_cast<size_t>(b2_maxPolygonVertices)) return false;
    float best = 0;  // largest doubled triangle area: zero for points on one line
    for (size_t j = 1; j + 1 < p.size(); ++j)
        for (size_t k = j + 1; k < p.size(); ++k)
            best = std::max(best, std::fabs(b2Cross(p[j] - p[0], p[k] - p[0])));
    return best > kMinShapeSize * kMinShapeSize;
}

// Wakes the dynamic bodies whose fixtures' boxes meet the queried area, leaving out the body that
// caused the query. Returning true keeps the walk going, so one query reaches each of them.
class AabbWaker final : public b2QueryCallback {
  public:
    explicit AabbWaker(const b2Body* self) : self_(self) {}
    bool ReportFixture(b2Fixture* f) override {
        b2Body* b = f->GetBody();
        if (b != self_ && b->GetType() == b2_dynamicBody) b->SetAwake(true);
        return true;
    }

  private:
    const b2Body* self_;
};

// Broad-phase walks that keep the child index (chains have one proxy per segment).
struct OverlapQuery {
    const b2BroadPhase* broadPhase;
    const b2Shape* shape;  // nullptr: point test
    b2Transform xf;
    b2Vec2 point;
    QueryFilter filter;
    std::vector<Collider2D*>* out;

    bool QueryCallback(int32 proxyId) {
        auto* proxy = static_cast<b2FixtureProxy*>(broadPhase->GetUserData(proxyId));
        b2Fixture* f = proxy->fixture;
        Collider2D* c = ColliderOf(f);
        if (!c || !Passes(*c, filter)) return true;
        // Tests just the child that the proxy stands for, so a long chain is checked segment by
        // segment. A point test asks the fixture as a whole; Box2D's edges and chains contain no
        // points, so they do not answer it.
        const bool hit = shape ? b2TestOverlap(shape, 0, f->GetShape(), proxy->childIndex, xf,
                                               f->GetBody()->GetTransform())
                               : f->TestPoint(point);
        if (hit) out->push_back(c);
        return true;
    }
};

// Holds what a ray walk needs and what it has found: `best` for the nearest hit, or the list
// behind `hits` when `all` is set.
struct RayQuery {
    const b2BroadPhase* broadPhase;
    QueryFilter filter;
    b2Vec2 origin;
    float length;
    bool all;
    RaycastHit2D best;
    // Real fractions run from 0 to 1, so the first hit beats this, and `best` has a collider
    // before the tie rule reads it.
    float bestFraction = 2.0f;
    std::vector<RaycastHit2D>* hits = nullptr;
    std::vector<std::pair<const Collider2D*, bool>> inside;  // collider -> ray starts inside it

    // A ray that starts inside a collider (any of its shapes) does not report it at all: a
    // capsule's end circle would otherwise answer for a ray starting in its middle.
    bool StartsInside(const Collider2D& c, const b2Body& body) {
        // The answer is remembered per collider, because a collider with many shapes or segments
        // can come up many times in one walk.
        for (auto& [k, v] : inside)
            if (k == &c) return v;
        bool in = false;
        // Looks at each fixture of the body that belongs to this collider, not just the one hit,
        // and stops at the first that contains the origin.
        for (const b2Fixture* f = body.GetFixtureList(); f && !in; f = f->GetNext())
            in = ColliderOf(f) == &c && f->TestPoint(origin);
        inside.emplace_back(&c, in);
        return in;
    }

    // The fraction is measured along the whole ray from p1 to p2, even after the walk has been
    // clipped. On a 20 m ray a fraction of 0.25 gives a distance of 5 m.
    RaycastHit2D Hit(Collider2D& c, const b2RayCastOutput& o, const b2RayCastInput& in) const {
        RaycastHit2D h;
        h.collider = &c;
        h.rigidbody = c.attachedRigidbody();
        h.transform = &c.transform();
        h.point = V(in.p1 + o.fraction * (in.p2 - in.p1));
        h.normal = V(o.normal);
        h.fraction = o.fraction;
        h.distance = o.fraction * length;
        return h;
    }
};

struct RayWalker : RayQuery {
    // The return value steers Box2D's walk: input.maxFraction leaves the ray as long as it was,
    // and a smaller value cuts it off there. Filtered colliders and those around the origin
    // therefore must not shorten the ray, or they would hide what lies behind them.
    float RayCastCallback(const b2RayCastInput& input, int32 proxyId) {
        auto* proxy = static_cast<b2FixtureProxy*>(broadPhase->GetUserData(proxyId));
        b2Fixture* f = proxy->fixture;
        Collider2D* c = ColliderOf(f);
        if (!c || !Passes(*c, filter)) return input.maxFraction;
        b2RayCastOutput o;
        if (!f->RayCast(&o, input, proxy->childIndex)) return input.maxFraction;
        if (StartsInside(*c, *f->GetBody())) return input.maxFraction;
        // Collecting keeps the ray at full length and may add a collider several times; RaycastAll
        // sorts and removes the repeats.
        if (all) {
            hits->push_back(Hit(*c, o, input));
            return input.maxFraction;
        }
        // On equal fractions the older collider wins, so the result does not depend on the order
        // in which the tree is walked.
        if (o.fraction < bestFraction ||
            (o.fraction == bestFraction && c->creationId() < best.collider->creationId())) {
            bestFraction = o.fraction;
            best = Hit(*c, o, input);
        }
        // Clips the ray at this hit, so farther proxies need not be tested.
        return o.fraction;
    }
};
}  // namespace

// ---------------------------------------------------------------------------------------------

PhysicsWorld2D::PhysicsWorld2D(Scene& scene, PhysicsSystem& system, const PhysicsWorldDef& def)
    : scene_(scene),
      system_(system),
      tracker_(std::make_unique<ContactTracker>(*this)),
      world_(std::make_unique<b2World>(B(def.gravity))),
      velocityIterations_(def.velocityIterations),
      positionIterations_(def.positionIterations),
      profiling_(def.profiling),
      seenMatrixVersion_(system.matrixVersion()) {
    world_->SetContactListener(tracker_.get());
    world_->SetContactFilter(tracker_.get());
    world_->SetAllowSleeping(def.allowSleeping);
}

PhysicsWorld2D::~PhysicsWorld2D() {
    // Has to come before the b2World goes, because it reads the last velocities from the bodies.
    DetachAll();
    world_->SetContactListener(nullptr);
    world_->SetContactFilter(nullptr);
    world_.reset();
}

// Makes the registered components forget this world without destroying Box2D objects one by one;
// the b2World frees them together. Afterwards the components can join another world, since their
// world_ is null again.
void PhysicsWorld2D::DetachAll() {
    for (HingeJoint2D* j : joints_) {
        j->world_ = nullptr;
        j->joint_ = nullptr;  // the b2World takes its joints with it
    }
    joints_.clear();
    // The ground body belongs to the b2World as well, so only the pointer is dropped.
    ground_ = nullptr;
    for (Collider2D* c : colliders_) {
        c->world_ = nullptr;
        c->rigidbody_ = nullptr;
        c->body_ = c->ownBody_ = nullptr;
        c->fixtures_.clear();
        c->platformEffector_ = nullptr;
        c->areaEffector_ = nullptr;
    }
    for (Rigidbody2D* rb : bodies_) {
        // The velocity moves back into the component, in degrees for the spin, so that AddBody can
        // start the body with it in the next world.
        rb->velocity_ = V(rb->body_->GetLinearVelocity());
        rb->angularVelocity_ = rb->body_->GetAngularVelocity() * kRad2Deg;
        rb->world_ = nullptr;
        rb->body_ = nullptr;
    }
    colliders_.clear();
    seen_.clear();
    bodies_.clear();
    pending_.clear();
    lent_.clear();
    areaColliders_ = 0;
    platformColliders_ = 0;
}

Vec2 PhysicsWorld2D::gravity() const {
    return V(world_->GetGravity());
}
void PhysicsWorld2D::SetGravity(Vec2 g) {
    world_->SetGravity(B(g));
}
bool PhysicsWorld2D::isLocked() const {
    return world_->IsLocked();
}

// --- The step ---------------------------------------------------------------------------------

void PhysicsWorld2D::Step(float dt) {
    // The order matters: effector forces must be in place before the simulation uses them, and
    // events are dispatched only after the transforms hold the new poses, so handlers see the
    // world as it stands after the step.
    if (!profiling_) {
        SyncPhase(dt);
        EffectorPhase(dt);
        SimulatePhase(dt);
        WriteBackPhase();
        tracker_->Dispatch();
        return;
    }
    // The same phases as above, each timed in milliseconds into profile_; a change to one branch
    // belongs in the other too.
    b2Timer timer;
    SyncPhase(dt);
    profile_.sync = timer.GetMilliseconds();
    timer.Reset();
    EffectorPhase(dt);
    profile_.effectors = timer.GetMilliseconds();
    timer.Reset();
    SimulatePhase(dt);
    profile_.simulate = timer.GetMilliseconds();
    timer.Reset();
    WriteBackPhase();
    profile_.writeBack = timer.GetMilliseconds();
    timer.Reset();
    tracker_->Dispatch();
    profile_.dispatch = timer.GetMilliseconds();
}

void PhysicsWorld2D::SyncTransforms() {
    // A time step of zero means nothing can travel, so SyncBody places moved bodies straight at
    // their new pose.
    SyncPhase(0.0f);
}

void PhysicsWorld2D::SyncPhase(float dt) {
    RunPending();
    // The layer matrix is shared by the worlds, so each compares its version number with the one
    // it last saw and refilters once per change.
    if (system_.matrixVersion() != seenMatrixVersion_) {
        seenMatrixVersion_ = system_.matrixVersion();
        RefilterAll();
    }
    // An object may have joined another scene (kept across loads, or re-parented under an
    // object of another scene): its components change world after this pass.
    strayBodies_.clear();
    strayColliders_.clear();
    // Bodies first: where a body's object now stands decides where its child colliders go.
    // Kinematic and static ones before dynamic ones, whose riding depends on them.
    dynamicBodies_.clear();
    for (Rigidbody2D* rb : bodies_) {
        if (rb->gameObject().scene() != &scene_)
            strayBodies_.push_back(rb);
        else if (rb->type_ != RigidbodyType2D::Dynamic)
            SyncBody(*rb, dt);
        else
            dynamicBodies_.push_back(rb);
    }
    for (Rigidbody2D* rb : dynamicBodies_) SyncBody(*rb, dt);
    for (size_t i = 0; i < colliders_.size(); ++i) {
        // seen_ runs parallel to colliders_, index for index. It holds the object, layer and
        // transform version last handled, so an unchanged collider is passed over without touching
        // the collider itself.
        SeenObject& seen = seen_[i];
        const GameObject& o = *seen.object;
        if (o.scene() != &scene_) {
            strayColliders_.push_back(colliders_[i]);
            continue;
        }
        if (o.layer == seen.layer && o.transform().version() == seen.version) continue;
        Collider2D& c = *colliders_[i];
        SyncCollider(c);
        seen.layer = c.builtLayer_;
        seen.version = c.seenVersion_;
    }
    // Strays are moved only now, since moving them changes the very lists the loops above walk.
    if (!strayBodies_.empty() || !strayColliders_.empty()) MoveStrays();
    // Joints come last: a new one takes its pivot and reference angle from the bodies' poses,
    // which are up to date only at this point.
    if (!joints_.empty()) SyncJoints();
}

void PhysicsWorld2D::MoveStrays() {
    // Works on copies, because removing a collider can run exit handlers, and a sync started from
    // one of those would clear the member lists.
    const std::vector<Rigidbody2D*> bodies = strayBodies_;
    const std::vector<Collider2D*> colliders = strayColliders_;
    // Bodies change world first, so that FindBodyFor in the new world can already find them when
    // the colliders follow.
    for (Rigidbody2D* rb : bodies) {
        RemoveBody(*rb);
        if (PhysicsWorld2D* w = system_.WorldFor(*rb->gameObject().scene())) w->AddBody(*rb);
    }
    for (Collider2D* c : colliders) {
        RemoveCollider(*c);
        // An exit handler may have disabled the collider during its removal; it then joins no
        // world.
        if (!c->isActiveAndEnabled()) continue;
        if (PhysicsWorld2D* w = system_.WorldFor(*c->gameObject().scene())) w->AddCollider(*c);
    }
}

// Brings a body in line with its transform, then carries out a requested move. A changed transform
// turns into one of three things: a move for a kinematic body, a ride for a dynamic body on a
// moving carrier, and a jump for the others. The first shares the code below with moves asked for
// through the body.
void PhysicsWorld2D::SyncBody(Rigidbody2D& rb, float dt) {
    b2Body& b = *rb.body_;
    const Transform& t = rb.transform();
    const uint64_t version = t.version();
    // The version also changes when nothing physics cares about has moved, so the pose is compared
    // as well before the body is touched.
    if (version != rb.seenVersion_) {
        rb.seenVersion_ = version;
        const Pose p = PoseOf(t);
        if (!SamePose(p, b)) {
            Rigidbody2D* carrier = nullptr;
            if (b.GetType() == b2_kinematicBody && dt > 0) {
                // Moving through the step, instead of jumping, gives the kinematic body a real
                // velocity, so it pushes and drags what it touches.
                rb.hasMovePosition_ = rb.hasMoveRotation_ = true;
                rb.movePosition_ = p.position;
                rb.moveAngle_ = p.angle;
            } else if (b.GetType() == b2_dynamicBody && dt > 0 && (carrier = MovingCarrierOf(rb))) {
                Carry(rb, *carrier, p.position, p.angle, dt);
            } else {
                Teleport(b, p.position, p.angle);
                // The synced pose is what WriteBackPhase compares with; without this it would take
                // the jump for motion made by physics.
                rb.syncedPosition_ = p.position;
                rb.syncedAngle_ = p.angle;
            }
        }
    }
    if (!rb.hasMovePosition_ && !rb.hasMoveRotation_) return;
    // If only the position or only the rotation was asked for, the other half stays at the body's
    // present value.
    const Vec2 target = rb.hasMovePosition_ ? rb.movePosition_ : V(b.GetPosition());
    const float targetAngle = rb.hasMoveRotation_ ? rb.moveAngle_ : b.GetAngle();
    rb.hasMovePosition_ = rb.hasMoveRotation_ = false;
    // A static or disabled body does not travel, and without a time step there is no velocity to
    // compute, so these cases jump. Returning here also keeps dt away from the divisions below.
    if (b.GetType() == b2_staticBody || !b.IsEnabled() || dt <= 0) {
        Teleport(b, target, targetAngle);
        rb.syncedPosition_ = target;
        rb.syncedAngle_ = targetAngle;
        return;
    }
    // Travel there during this step with the velocity that arrives exactly; the body's own
    // velocity comes back after the step.
    if (!rb.moving_) {
        // Saved only on the first move of a step, so that a second one does not save the
        // travelling velocity. A ride's share is taken out, because the restore after the step
        // puts the body back to its own velocity alone.
        rb.savedVelocity_ = V(b.GetLinearVelocity()) - (rb.carried_ ? rb.carryVelocity_ : Vec2{});
        rb.savedAngularVelocity_ =
            b.GetAngularVelocity() - (rb.carried_ ? rb.carryAngularVelocity_ : 0.0f);
    }
    // A body enters the list once per step, whether it is moving, carried or both.
    if (!rb.moving_ && !rb.carried_) lent_.push_back(&rb);
    rb.moving_ = true;
    rb.movePosition_ = target;
    rb.moveAngle_ = targetAngle;
    // Distance over time: a target 0.1 m away with dt = 0.02 needs 5 m/s.
    b.SetLinearVelocity(B((target - V(b.GetPosition())) / dt));
    b.SetAngularVelocity((targetAngle - b.GetAngle()) / dt);
    b.SetAwake(true);
}

// The search starts at the parent, so the rider's own body is not taken for its carrier. A nearer
// body that is not travelling ends the search with nullptr, even if one farther up is.
Rigidbody2D* PhysicsWorld2D::MovingCarrierOf(const Rigidbody2D& rb) const {
    // The nearest body up the parent chain decides: only one travelling through this step
    // carries its riders the same way.
    for (const Transform* p = rb.transform().parent(); p; p = p->parent())
        for (const auto& comp : p->gameObject().components())
            if (auto* k = dynamic_cast<Rigidbody2D*>(comp.get());
                k && k->world_ == this && k->body_)
                return k->moving_ ? k : nullptr;
    return nullptr;
}

void PhysicsWorld2D::Carry(Rigidbody2D& rb, const Rigidbody2D& carrier, Vec2 position, float angle,
                           float dt) {
    // A rider of a body that travels through the step (a character parented to a moving
    // platform) travels with it: teleporting it to the end pose instead would add the
    // platform's friction to the move, and sink it into a platform moving up. It goes to where
    // the carrier's motion takes it, and rides on that motion's velocity for this step only.
    b2Body& b = *rb.body_;
    const b2Body& k = *carrier.body_;
    const b2Transform now(k.GetPosition(), b2Rot(k.GetAngle()));
    const b2Transform then(B(carrier.movePosition_), b2Rot(carrier.moveAngle_));
    const float turn = carrier.moveAngle_ - k.GetAngle();
    // Expresses the wanted end pose relative to the carrier's end pose and applies that to the
    // carrier's present pose. If the carrier goes from x = 0 to 0.1 without turning and the
    // rider's transform stands at 2.1, the rider starts from 2.0.
    const b2Transform start = b2Mul(now, b2MulT(then, b2Transform(B(position), b2Rot(angle))));
    // The angle is found by subtraction instead of being read from the rotation, so full turns are
    // kept.
    const Pose from{V(start.p), angle - turn};
    // The poses differ only if the rider was also moved relative to its carrier; that part is a
    // jump, and the rest is travelled.
    if (!SamePose(from, b)) {
        Teleport(b, from.position, from.angle);
        rb.syncedPosition_ = from.position;
        rb.syncedAngle_ = from.angle;
    }
    if (!rb.moving_ && !rb.carried_) lent_.push_back(&rb);
    rb.carried_ = true;
    // In the example above (2.1 - 2.0) / 0.02 = 5 m/s. It is kept so that SimulatePhase can take
    // exactly the same amount away again.
    rb.carryVelocity_ = (position - from.position) / dt;
    rb.carryAngularVelocity_ = turn / dt;
    // Added on top, not assigned, so the rider's own walking or falling goes on during the ride.
    b.SetLinearVelocity(b.GetLinearVelocity() + B(rb.carryVelocity_));
    b.SetAngularVelocity(b.GetAngularVelocity() + rb.carryAngularVelocity_);
    b.SetAwake(true);
}

// Brings a collider in line with its object by the cheapest step that is enough: refilter for a
// new layer, reattach for a new body, move its own static body, and rebuild the shapes only if
// their mapping has changed.
void PhysicsWorld2D::SyncCollider(Collider2D& c) {
    if (!c.body_) return;
    const int layer = c.gameObject().layer;
    if (layer != c.builtLayer_) {
        c.builtLayer_ = layer;
        // The fixtures stay; Refilter makes Box2D ask the contact filter again about their pairs.
        for (b2Fixture* f : c.fixtures_) f->Refilter();
        if (c.body_->GetType() != b2_staticBody) c.body_->SetAwake(true);
        WakeOverlapping(c.fixtures_);
    }
    const Transform& t = c.transform();
    const uint64_t version = t.version();
    if (version == c.seenVersion_) return;
    c.seenVersion_ = version;
    // Moved by its own body's write-back alone: the shapes went with the body.
    if (c.rigidbody_ && c.rigidbody_->writtenVersion_ == version &&
        &c.rigidbody_->gameObject() == &c.gameObject())
        return;
    // Searching for the body is left out while the chain of parents is the same as last time.
    const uintptr_t chain = ChainKey(t);
    if (chain != c.chainKey_) {
        c.chainKey_ = chain;
        if (FindBodyFor(c) != c.rigidbody_) {
            Reattach(c);
            return;
        }
    }
    // Colliders on one object share this body, so the first of them moves it and the others find
    // it already in place.
    if (c.ownBody_) {
        const Pose p = PoseOf(t);
        if (!SamePose(p, *c.ownBody_)) Teleport(*c.ownBody_, p.position, p.angle);
    }
    // A child that moves rigidly with its body keeps the same mapping, so plain motion does not
    // rebuild shapes; a new scale or a shift relative to the body does.
    if (!MappingFor(c).Near(c.builtMapping_, kMappingTolerance)) {
        DestroyFixtures(c);
        BuildFixtures(c);
    }
}

void PhysicsWorld2D::EffectorPhase(float dt) {
    // Counted in ResolveEffectors, so a world without area effectors does not walk the contact
    // pairs at all.
    if (areaColliders_ == 0) return;
    pushed_.clear();
    for (const ContactTracker::Pair& p : tracker_->pairs()) {
        if (p.dead || p.contacts.empty()) continue;
        // Either collider of a pair can be the zone, or both can, so the pair is looked at from
        // each side.
        for (int side = 0; side < 2; ++side) {
            const Collider2D& zone = side == 0 ? *p.low : *p.high;
            const Collider2D& other = side == 0 ? *p.high : *p.low;
            const AreaEffector2D* e = zone.areaEffector_;
            if (!e) continue;
            const Rigidbody2D* rb = other.rigidbody_;
            if (!rb || !rb->body_ || rb->body_->GetType() != b2_dynamicBody) continue;
            if (e->useColliderMask &&
                !((static_cast<unsigned>(e->colliderMask) >> (other.builtLayer_ & 31)) & 1u))
                continue;
            const std::pair<const void*, b2Body*> entry{e, rb->body_};
            // One effector pushes a body once per step, however many of the body's colliders are
            // in the zone.
            if (std::find(pushed_.begin(), pushed_.end(), entry) != pushed_.end()) continue;
            pushed_.push_back(entry);
            b2Body& b = *rb->body_;
            // With forceAngle 90 on an object turned by 30 degrees the force points to 120, or to
            // 90 when useGlobalAngle is set.
            const float angle =
                (e->forceAngle + (e->useGlobalAngle ? 0.0f : e->transform().rotation())) * kDeg2Rad;
            b.ApplyForceToCenter(e->forceMagnitude * b2Vec2(std::cos(angle), std::sin(angle)),
                                 true);
            if (e->drag > 0)
                b.SetLinearVelocity((1.0f / (1.0f + dt * e->drag)) * b.GetLinearVelocity());
            if (e->angularDrag > 0)
                b.SetAngularVelocity(b.GetAngularVelocity() / (1.0f + dt * e->angularDrag));
        }
    }
}

void PhysicsWorld2D::SimulatePhase(float dt) {
    world_->Step(dt, velocityIterations_, positionIterations_);
    // Only our own callbacks ran inside the step, so every lent body is still registered.
    for (Rigidbody2D* rb : lent_) {
        b2Body& b = *rb->body_;
        if (rb->moving_) {
            // A kinematic body lands exactly on its target; a dynamic one may have been stopped.
            if (b.GetType() == b2_kinematicBody)
                b.SetTransform(B(rb->movePosition_), rb->moveAngle_);
            b.SetLinearVelocity(B(rb->savedVelocity_));
            b.SetAngularVelocity(rb->savedAngularVelocity_);
        } else if (rb->carried_) {
            // Only the ride's share is taken off, so what gravity and collisions did to the rider
            // during the step stays.
            b.SetLinearVelocity(b.GetLinearVelocity() - B(rb->carryVelocity_));
            b.SetAngularVelocity(b.GetAngularVelocity() - rb->carryAngularVelocity_);
        }
        rb->moving_ = rb->carried_ = false;
    }
    lent_.clear();
    // Runs after lent_ is emptied, because a queued removal destroys the b2Body that an entry
    // there would still point to.
    RunPending();
}

// Copies poses from Box2D to the transforms in two passes over the bodies: first those physics
// moved, then, if one of these has children, also the unmoved bodies that have a parent. The list
// is sorted by depth before it is written.
void PhysicsWorld2D::WriteBackPhase() {
    // Every transform change seen here is ours: code ran last before the sync phase. A body
    // whose own pose did not change but whose transform moved with a parent written just before
    // keeps its world pose: physics moved the parent, not it.
    writeOrder_.clear();
    bool parentsMoved = false;  // a body that moved has children (maybe with bodies of their own)
    for (Rigidbody2D* rb : bodies_) {
        if (rb->type_ == RigidbodyType2D::Static || !rb->simulated_) continue;
        const b2Body& b = *rb->body_;
        // An exact comparison works because the synced pose was taken from the body at the last
        // write; a resting body costs only this test.
        if (V(b.GetPosition()) == rb->syncedPosition_ && b.GetAngle() == rb->syncedAngle_) continue;
        const Transform& t = rb->transform();
        writeOrder_.emplace_back(Depth(t), rb);
        parentsMoved = parentsMoved || !t.children().empty();
    }
    if (parentsMoved) {
        for (Rigidbody2D* rb : bodies_) {
            if (rb->type_ == RigidbodyType2D::Static || !rb->simulated_) continue;
            const b2Body& b = *rb->body_;
            const Transform& t = rb->transform();
            const bool moved =
                V(b.GetPosition()) != rb->syncedPosition_ || b.GetAngle() != rb->syncedAngle_;
            // Bodies with a changed pose are in the list already, so only the unmoved ones are
            // added and none appears twice.
            if (!moved && t.parent()) writeOrder_.emplace_back(Depth(t), rb);
        }
    }
    // Parents first, so a child's world pose is computed against its parent's new one.
    std::stable_sort(writeOrder_.begin(), writeOrder_.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [depth, rb] : writeOrder_) {
        const b2Body& b = *rb->body_;
        Transform& t = rb->transform();
        const Vec2 p = V(b.GetPosition());
        const bool moved = p != rb->syncedPosition_ || b.GetAngle() != rb->syncedAngle_;
        // An unmoved body whose version is still the one last seen was not dragged by a parent, so
        // there is nothing to put back.
        if (!moved && t.version() == rb->seenVersion_) continue;
        t.SetPosition({p.x, p.y, t.position().z});
        t.SetRotation(b.GetAngle() * kRad2Deg);
        rb->syncedPosition_ = p;
        rb->syncedAngle_ = b.GetAngle();
        // Recording the version marks the change as the world's own. Otherwise the next SyncBody
        // would take it for a move made by code, and SyncCollider could not tell that the shapes
        // went with the body.
        rb->seenVersion_ = rb->writtenVersion_ = t.version();
    }
}

void PhysicsWorld2D::RunPending() {
    if (pending_.empty()) return;
    // The queue is emptied before the operations run, so one that is queued meanwhile lands in a
    // fresh list and not in the one being walked.
    auto ops = std::move(pending_);
    pending_.clear();
    for (const Pending& op : ops) {
        // The queue keeps ids instead of pointers, since a component may be destroyed before its
        // turn; it is then passed over.
        Object* o = Object::Find(op.target);
        if (!o) continue;
        auto* c = dynamic_cast<Collider2D*>(o);
        auto* rb = dynamic_cast<Rigidbody2D*>(o);
        switch (op.op) {
            case Pending::Op::AddCollider:
                // The component may have been disabled after it was queued, so its state is
                // checked again now.
                if (c && c->isActiveAndEnabled()) AddCollider(*c);
                break;
            case Pending::Op::RemoveCollider:
                if (c) RemoveCollider(*c);
                break;
            case Pending::Op::RebuildCollider:
                if (c) RebuildCollider(*c);
                break;
            case Pending::Op::AddBody:
                if (rb && rb->isActiveAndEnabled()) AddBody(*rb);
                break;
            case Pending::Op::RemoveBody:
                if (rb) RemoveBody(*rb);
                break;
        }
    }
}

// --- Registration -----------------------------------------------------------------------------

void PhysicsWorld2D::AddCollider(Collider2D& c) {
    // A collider lives in one world at a time; adding it again does nothing until it has been
    // removed.
    if (c.world_) return;
    // Box2D allows no bodies or fixtures to be made or destroyed during its step, so the request
    // waits in the queue.
    if (isLocked()) {
        pending_.push_back({Pending::Op::AddCollider, c.Id()});
        return;
    }
    c.world_ = this;
    // The list stays sorted by creation id, so colliders are handled in the same order whatever
    // the order of enabling.
    auto at = std::lower_bound(
        colliders_.begin(), colliders_.end(), &c,
        [](Collider2D* a, Collider2D* b) { return a->creationId_ < b->creationId_; });
    // Nothing seen yet: the first step looks at the collider itself.
    seen_.insert(seen_.begin() + (at - colliders_.begin()), SeenObject{&c.gameObject(), 0, -1});
    colliders_.insert(at, &c);
    Attach(c);
}

// Takes the shapes out of Box2D first, then the entry out of the lists, and tells the tracker
// last, when the collider no longer counts as part of this world.
void PhysicsWorld2D::RemoveCollider(Collider2D& c, bool notify) {
    if (c.world_ != this) return;
    if (isLocked()) {
        pending_.push_back({Pending::Op::RemoveCollider, c.Id()});
        return;
    }
    DestroyFixtures(c);
    // The mass is worked out again once the fixtures are gone, so the body no longer carries this
    // collider's share.
    if (c.rigidbody_ && c.rigidbody_->body_) ApplyMass(*c.rigidbody_);
    if (c.areaEffector_) --areaColliders_;
    if (c.platformEffector_) --platformColliders_;
    c.areaEffector_ = nullptr;
    c.platformEffector_ = nullptr;
    if (auto it = std::find(colliders_.begin(), colliders_.end(), &c); it != colliders_.end()) {
        // Erased at the same index as the collider, which keeps the two lists parallel.
        seen_.erase(seen_.begin() + (it - colliders_.begin()));
        colliders_.erase(it);
    }
    c.world_ = nullptr;
    // The exit handlers still see the body the collider belonged to.
    tracker_->ColliderRemoved(c, notify);
    if (!c.world_) c.rigidbody_ = nullptr;  // not re-enabled by one of those handlers
}

void PhysicsWorld2D::RebuildCollider(Collider2D& c) {
    if (c.world_ != this) return;
    if (isLocked()) {
        pending_.push_back({Pending::Op::RebuildCollider, c.Id()});
        return;
    }
    if (c.isActiveAndEnabled()) Reattach(c);
}

// Finds the collider's place and records the chain, version and layer it was built for, so the
// next sync sees no change. The body has to be known before BuildFixtures, whose shapes are laid
// out in that body's space.
void PhysicsWorld2D::Attach(Collider2D& c) {
    const Transform& t = c.transform();
    c.rigidbody_ = FindBodyFor(c);
    c.chainKey_ = ChainKey(t);
    c.seenVersion_ = t.version();
    c.builtLayer_ = c.gameObject().layer;
    c.body_ = c.rigidbody_ ? c.rigidbody_->body_ : AcquireOwnBody(c);
    tracker_->BodyChanged();
    ResolveEffectors(c, nullptr);
    BuildFixtures(c);
}

void PhysicsWorld2D::Detach(Collider2D& c) {
    Rigidbody2D* rb = c.rigidbody_;
    DestroyFixtures(c);
    c.rigidbody_ = nullptr;
    if (rb && rb->body_) ApplyMass(*rb);
}

void PhysicsWorld2D::DestroyFixtures(Collider2D& c) {
    // Box2D ends the touching contacts here (EndContact) and wakes the bodies resting on them.
    if (c.body_)
        for (b2Fixture* f : c.fixtures_) c.body_->DestroyFixture(f);
    c.fixtures_.clear();
    if (c.ownBody_) {
        // Giving up the own body also clears body_, so a rebuild asks for one again; a collider on
        // a Rigidbody2D keeps pointing at that body.
        ReleaseOwnBody(c);
        c.body_ = nullptr;
    }
}

// Colliders without a body on one object share one static body at the object's pose (a tile
// layer's many boxes are one body, as they would be in a hand-made world). The body's user data
// counts its colliders.
b2Body* PhysicsWorld2D::AcquireOwnBody(Collider2D& c) {
    const Pose p = PoseOf(c.transform());
    for (const auto& comp : c.gameObject().components())
        if (auto* o = dynamic_cast<Collider2D*>(comp.get());
            o && o != &c && o->world_ == this && o->ownBody_) {
            // With three colliders on the object the count is 3, and the body goes when the last
            // one releases it. On these bodies the user data is a number, whereas AddBody stores a
            // Rigidbody2D pointer there.
            ++o->ownBody_->GetUserData().pointer;
            c.ownBody_ = o->ownBody_;
            // The object may have moved since the step: the newcomer is where its object is.
            if (!SamePose(p, *c.ownBody_)) Teleport(*c.ownBody_, p.position, p.angle);
            return c.ownBody_;
        }
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position = B(p.position);
    def.angle = p.angle;
    def.userData.pointer = 1;
    c.ownBody_ = world_->CreateBody(&def);
    return c.ownBody_;
}

void PhysicsWorld2D::ReleaseOwnBody(Collider2D& c) {
    if (--c.ownBody_->GetUserData().pointer == 0) world_->DestroyBody(c.ownBody_);
    c.ownBody_ = nullptr;
}

// Asks the collider for its shapes in body space and makes one fixture per usable shape. A case
// that breaks without setting fd.shape leaves that shape out, while the others are still made.
void PhysicsWorld2D::BuildFixtures(Collider2D& c) {
    if (!c.body_) c.body_ = AcquireOwnBody(c);
    const ShapeMapping m = MappingFor(c);
    c.builtMapping_ = m;
    shapes_.clear();
    c.BuildShapes(m, shapes_);

    b2FixtureDef fd;
    fd.friction = c.material_.friction;
    fd.restitution = c.material_.bounciness;
    fd.isSensor = c.isTrigger_;
    // Triggers get no density, so they add nothing to the body's mass.
    fd.density = c.isTrigger_ ? 0.0f : c.density_;
    // ColliderOf reads this pointer back, which is how queries get from a fixture to its collider.
    fd.userData.pointer = reinterpret_cast<uintptr_t>(&c);
    bool dropped = false;
    for (const ColliderShape& s : shapes_) {
        // These can be locals, since CreateFixture makes its own copy of the shape.
        b2PolygonShape polygon;
        b2CircleShape circle;
        b2EdgeShape edge;
        b2ChainShape chain;
        fd.shape = nullptr;
        switch (s.kind) {
            case ColliderShape::Kind::Polygon: {
                const std::vector<b2Vec2> p = Welded(s.points, true);
                if (!GoodPolygon(p)) break;
                polygon.Set(p.data(), static_cast<int32>(p.size()));
                fd.shape = &polygon;
                break;
            }
            case ColliderShape::Kind::Circle:
                // Written with the negation so that a radius that is not a number is left out too.
                if (!(s.radius >= kMinShapeSize)) break;
                circle.m_p = B(s.center);
                circle.m_radius = s.radius;
                fd.shape = &circle;
                break;
            case ColliderShape::Kind::Edge:
                if (s.points.size() != 2 ||
                    b2Distance(B(s.points[0]), B(s.points[1])) <= b2_linearSlop)
                    break;
                edge.SetTwoSided(B(s.points[0]), B(s.points[1]));
                fd.shape = &edge;
                break;
            case ColliderShape::Kind::Chain: {
                // Box2D chains collide on the right of their direction; ours on the left.
                std::vector<b2Vec2> p = Welded(s.points, false);
                if (p.size() < 2) break;
                std::reverse(p.begin(), p.end());
                // The neighbours beyond each end continue its segment straight on, so the ends do
                // not act as corners. Points (0,0),(1,0) are reversed to (1,0),(0,0), which gives
                // prev (2,0) and next (-1,0).
                const b2Vec2 prev = p.front() + (p.front() - p[1]);
                const b2Vec2 next = p.back() + (p.back() - p[p.size() - 2]);
                chain.CreateChain(p.data(), static_cast<int32>(p.size()), prev, next);
                fd.shape = &chain;
                break;
            }
            case ColliderShape::Kind::Loop: {
                std::vector<b2Vec2> p = Welded(s.points, true);
                if (p.size() < 3) break;
                // Counter-clockwise gives outward normals: solid inside.
                std::vector<Vec2> check;
                check.reserve(p.size());
                for (const b2Vec2& q : p) check.push_back(V(q));
                // A negative area means clockwise, so the order is turned round and either winding
                // gives the same solid.
                if (ColliderShape::SignedArea2(check) < 0) std::reverse(p.begin(), p.end());
                chain.CreateLoop(p.data(), static_cast<int32>(p.size()));
                fd.shape = &chain;
                break;
            }
        }
        if (!fd.shape) {
            dropped = true;
            continue;
        }
        c.fixtures_.push_back(c.body_->CreateFixture(&fd));
    }
    // Warned once per collider, as a rebuild can happen on each step while an object is being
    // scaled.
    if (dropped && !c.warnedBadShape_) {
        c.warnedBadShape_ = true;
        log::Warningf(
            "{} on \"{}\": a shape is too small or its points too close together to collide; it "
            "was left out",
            c.TypeName(), c.gameObject().name);
    }
    // Fixtures change the body's mass, so a mass set by hand has to be put back after them.
    if (c.rigidbody_) ApplyMass(*c.rigidbody_);
    if (c.body_->GetType() != b2_staticBody) c.body_->SetAwake(true);
    WakeOverlapping(c.fixtures_);
}

// Gives the shapes' local x axis, y axis and origin as seen from the body. Box2D bodies have no
// scale, so scale and mirroring have to go into the shapes themselves.
ShapeMapping PhysicsWorld2D::MappingFor(const Collider2D& c) const {
    const Transform& t = c.transform();
    if (!c.rigidbody_ || &c.rigidbody_->gameObject() == &c.gameObject()) {
        // On its body's own object only scale (and mirroring) stays for the shapes.
        const Vec3 s = t.lossyScale();
        return {s.x, 0, 0, s.y, 0, 0};
    }
    const Pose body = PoseOf(c.rigidbody_->transform());
    const float cs = std::cos(body.angle), sn = std::sin(body.angle);
    // Turns a world vector back by the body's angle. With the body turned by 90 degrees, a child
    // offset of (2,1) in the world becomes (1,-2) in body space.
    auto toBody = [&](Vec2 v) { return Vec2{cs * v.x + sn * v.y, -sn * v.x + cs * v.y}; };
    const Vec2 o = t.TransformPoint({0, 0});
    // Transforming the points (1,0) and (0,1) and taking off the origin yields the axes with the
    // scale and rotation of the whole parent chain in them.
    const Vec2 ex = toBody(t.TransformPoint({1, 0}) - o), ey = toBody(t.TransformPoint({0, 1}) - o);
    const Vec2 lo = toBody(o - body.position);
    return {ex.x, ex.y, ey.x, ey.y, lo.x, lo.y};
}

Rigidbody2D* PhysicsWorld2D::FindBodyFor(const Collider2D& c) const {
    // Starts at the collider's own object and goes up, so the nearest registered body wins. Bodies
    // that are not in this world are passed over.
    for (const Transform* p = &c.transform(); p; p = p->parent())
        for (const auto& comp : p->gameObject().components())
            if (auto* rb = dynamic_cast<Rigidbody2D*>(comp.get());
                rb && rb->world_ == this && rb->body_)
                return rb;
    return nullptr;
}

void PhysicsWorld2D::ResolveEffectors(Collider2D& c, const Component* leaving) {
    // The old links are taken out of the counts first and the new ones added at the end, so
    // calling this repeatedly keeps both counts right.
    if (c.areaEffector_) --areaColliders_;
    if (c.platformEffector_) --platformColliders_;
    c.platformEffector_ = nullptr;
    c.areaEffector_ = nullptr;
    if (!c.usedByEffector_) return;
    for (const auto& comp : c.gameObject().components()) {
        // `leaving` is left out by identity, so the result does not depend on whether that
        // component still reports itself as enabled.
        if (comp.get() == leaving || !comp->isActiveAndEnabled()) continue;
        // The first enabled effector of each kind on the object is used; later ones are passed
        // over.
        if (!c.platformEffector_)
            if (auto* p = dynamic_cast<PlatformEffector2D*>(comp.get())) c.platformEffector_ = p;
        if (!c.areaEffector_)
            if (auto* a = dynamic_cast<AreaEffector2D*>(comp.get())) c.areaEffector_ = a;
    }
    if (c.areaEffector_) ++areaColliders_;
    if (c.platformEffector_) ++platformColliders_;
}

void PhysicsWorld2D::RefreshEffectors(GameObject& object, const Component* leaving) {
    for (const auto& comp : object.components())
        if (auto* c = dynamic_cast<Collider2D*>(comp.get()); c && c->world_ == this)
            ResolveEffectors(*c, leaving);
}

// Makes the b2Body at the transform's present pose with the settings kept in the component, then
// hands over the colliders that now belong to it.
void PhysicsWorld2D::AddBody(Rigidbody2D& rb) {
    if (rb.world_) return;
    if (isLocked()) {
        pending_.push_back({Pending::Op::AddBody, rb.Id()});
        return;
    }
    const Transform& t = rb.transform();
    const Pose p = PoseOf(t);
    b2BodyDef def;
    def.type = ToBox2D(rb.type_);
    def.position = B(p.position);
    def.angle = p.angle;
    def.linearVelocity = B(rb.velocity_);
    def.angularVelocity = rb.angularVelocity_ * kDeg2Rad;
    def.linearDamping = rb.linearDamping_;
    def.angularDamping = rb.angularDamping_;
    def.fixedRotation = rb.freezeRotation_;
    def.gravityScale = rb.gravityScale_;
    def.enabled = rb.simulated_;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&rb);
    rb.body_ = world_->CreateBody(&def);
    rb.world_ = this;
    // The fresh body already matches its transform, so the recorded version and pose keep the next
    // sync and write-back from seeing a move.
    rb.seenVersion_ = t.version();
    rb.syncedPosition_ = p.position;
    rb.syncedAngle_ = p.angle;
    rb.hasMovePosition_ = rb.hasMoveRotation_ = rb.moving_ = false;
    auto at = std::lower_bound(
        bodies_.begin(), bodies_.end(), &rb,
        [](Rigidbody2D* a, Rigidbody2D* b) { return a->creationId_ < b->creationId_; });
    bodies_.insert(at, &rb);
    // Colliders on this object and below now ride this body, unless a nearer body holds them.
    const std::vector<Collider2D*> colliders = colliders_;
    for (Collider2D* c : colliders)
        if (c->isActiveAndEnabled() && c->transform().IsChildOf(t) &&
            FindBodyFor(*c) != c->rigidbody_)
            Reattach(*c);
    // Covers a body that took over no collider, for which no BuildFixtures call has applied the
    // mass.
    ApplyMass(rb);
}

void PhysicsWorld2D::RemoveBody(Rigidbody2D& rb) {
    if (rb.world_ != this) return;
    if (isLocked()) {
        pending_.push_back({Pending::Op::RemoveBody, rb.Id()});
        return;
    }
    b2Body* body = rb.body_;
    // Kept in the component, so that enabling the body again lets it go on at the same speed.
    rb.velocity_ = V(body->GetLinearVelocity());
    rb.angularVelocity_ = body->GetAngularVelocity() * kRad2Deg;
    std::vector<Collider2D*> riders;
    for (Collider2D* c : colliders_)
        if (c->body_ == body) {
            riders.push_back(c);
            // The fixture pointers must be dropped here, or a later DestroyFixtures would pass
            // freed fixtures to Box2D.
            c->fixtures_.clear();  // DestroyBody takes them
            c->body_ = nullptr;
        }
    BreakJointsOf(*body);
    world_->DestroyBody(body);
    rb.body_ = nullptr;
    rb.world_ = nullptr;
    std::erase(bodies_, &rb);
    for (Collider2D* c : riders) {
        // A collider that is itself on its way out keeps naming the body for its exit handlers.
        if (!c->isActiveAndEnabled()) continue;
        c->rigidbody_ = nullptr;
        // The removed body has no world or b2Body any more, so the search goes past it to the next
        // body up the chain, or the collider gets a static body of its own.
        Attach(*c);
    }
}

// --- Joints -----------------------------------------------------------------------------------

void PhysicsWorld2D::AddJoint(HingeJoint2D& j) {
    if (j.world_) return;
    // Only registers the hinge; SyncJoints makes the Box2D joint once both bodies are ready, so
    // the order of enabling does not matter.
    j.world_ = this;
    joints_.push_back(&j);
}

void PhysicsWorld2D::RemoveJoint(HingeJoint2D& j) {
    if (j.world_ != this) return;
    if (j.joint_) world_->DestroyJoint(j.joint_);
    j.joint_ = nullptr;
    j.world_ = nullptr;
    std::erase(joints_, &j);
}

void PhysicsWorld2D::BreakJointsOf(const b2Body& body) {
    // Box2D destroys a body's joints with it; ours must forget them first.
    for (HingeJoint2D* j : joints_)
        if (j->joint_ && (j->joint_->GetBodyA() == &body || j->joint_->GetBodyB() == &body)) {
            world_->DestroyJoint(j->joint_);
            // The hinge itself stays in joints_, so SyncJoints makes its joint anew when the body
            // is back.
            j->joint_ = nullptr;
        }
}

b2Body& PhysicsWorld2D::Ground() {
    // Made on first use. It has no fixtures and sits at the origin without rotation, so its local
    // coordinates are world coordinates, and MakeJoint can use a connectedAnchor without a body as
    // it is.
    if (!ground_) {
        b2BodyDef def;
        def.type = b2_staticBody;
        ground_ = world_->CreateBody(&def);
    }
    return *ground_;
}

void PhysicsWorld2D::SyncJoints() {
    for (HingeJoint2D* j : joints_) {
        // Tried again on each pass while a body is missing, so the joint appears in the first pass
        // in which both are there.
        if (!j->joint_) MakeJoint(*j);
        if (!j->joint_) continue;
        auto* r = static_cast<b2RevoluteJoint*>(j->joint_);
        const float lower = j->lowerAngle * kDeg2Rad, upper = j->upperAngle * kDeg2Rad;
        // Settings are written only when they differ, because changing them in Box2D wakes both
        // bodies, and a hinge at rest should be able to sleep.
        if (r->IsLimitEnabled() != j->useLimits) r->EnableLimit(j->useLimits);
        // Limits given the wrong way round are put in order, as Box2D requires: lowerAngle 30 and
        // upperAngle -30 give the range -30 to 30.
        if (r->GetLowerLimit() != std::min(lower, upper) ||
            r->GetUpperLimit() != std::max(lower, upper))
            r->SetLimits(std::min(lower, upper), std::max(lower, upper));
        if (r->IsMotorEnabled() != j->useMotor) r->EnableMotor(j->useMotor);
        if (r->GetMotorSpeed() != j->motorSpeed * kDeg2Rad)
            r->SetMotorSpeed(j->motorSpeed * kDeg2Rad);
        if (r->GetMaxMotorTorque() != j->maxMotorTorque) r->SetMaxMotorTorque(j->maxMotorTorque);
    }
}

void PhysicsWorld2D::MakeJoint(HingeJoint2D& j) {
    Rigidbody2D* own = j.OwnBody();
    if (!own || own->world_ != this || !own->body_) return;
    Rigidbody2D* other = j.connectedBody.Get();
    // A connected body that is gone leaves the joint unmade, not pinned to the world instead.
    if (!other && j.connectedBody.Id() != ObjectId{}) return;
    if (other && (other->world_ != this || !other->body_ || !other->isActiveAndEnabled())) return;
    b2Body& b = *own->body_;
    b2Body& a = other ? *other->body_ : Ground();
    const b2Vec2 pivot = B(j.transform().TransformPoint(j.anchor));
    b2RevoluteJointDef def;
    // The connected body is A and the own body is B, so the joint angle is positive when the own
    // body turns counter-clockwise relative to the other.
    def.bodyA = &a;
    def.bodyB = &b;
    def.localAnchorB = b.GetLocalPoint(pivot);
    if (j.autoConfigureConnectedAnchor)
        def.localAnchorA = a.GetLocalPoint(pivot);
    else if (other)
        def.localAnchorA = a.GetLocalPoint(B(other->transform().TransformPoint(j.connectedAnchor)));
    else
        def.localAnchorA = B(j.connectedAnchor);
    // Makes the present pose angle 0: with the own body at 50 degrees and the other at 20 the
    // reference is 30, and only turning beyond that counts.
    def.referenceAngle = b.GetAngle() - a.GetAngle();
    def.collideConnected = false;
    const float lower = j.lowerAngle * kDeg2Rad, upper = j.upperAngle * kDeg2Rad;
    def.enableLimit = j.useLimits;
    def.lowerAngle = std::min(lower, upper);
    def.upperAngle = std::max(lower, upper);
    def.enableMotor = j.useMotor;
    def.motorSpeed = j.motorSpeed * kDeg2Rad;
    def.maxMotorTorque = j.maxMotorTorque;
    j.joint_ = world_->CreateJoint(&def);
    // A sleeping body would otherwise not start to swing or follow its motor.
    b.SetAwake(true);
}

// Lets Box2D work out mass, centre and inertia from the fixtures, and then, unless useAutoMass_ is
// set, replaces the mass by the set one. It has to run again whenever fixtures or the mass change.
void PhysicsWorld2D::ApplyMass(Rigidbody2D& rb) {
    b2Body* b = rb.body_;
    if (!b || b->GetType() != b2_dynamicBody) return;
    b->ResetMassData();
    if (rb.useAutoMass_) return;
    b2MassData md;
    b->GetMassData(&md);
    // Inertia grows in step with mass for the same shape: shapes weighing 2 kg with inertia 0.5
    // and a set mass of 6 kg give 1.5.
    if (md.mass > 0) md.I *= rb.mass_ / md.mass;
    md.mass = rb.mass_;
    // md.I is about the body origin; Box2D subtracts the centre's share and needs a positive rest.
    const float centreShare = md.mass * b2Dot(md.center, md.center);
    if (md.I > 0 && md.I <= centreShare) md.I = centreShare * 1.0001f + 1e-9f;
    b->SetMassData(&md);
}

void PhysicsWorld2D::Teleport(Rigidbody2D& rb, Vec2 position, float angle) {
    if (rb.world_ != this || !rb.body_) return;
    Teleport(*rb.body_, position, angle);
    rb.syncedPosition_ = position;
    rb.syncedAngle_ = angle;
    // A jump cancels a move that was asked for earlier, which would otherwise pull the body away
    // again at the next sync.
    rb.hasMovePosition_ = rb.hasMoveRotation_ = false;
    // The transform's state up to now counts as handled, so the next sync does not move the body
    // back to it.
    rb.seenVersion_ = rb.transform().version();
}

void PhysicsWorld2D::Teleport(b2Body& body, Vec2 position, float angle) {
    body.SetTransform(B(position), angle);
    if (body.GetType() != b2_staticBody)
        body.SetAwake(true);
    else
        WakeAround(body);
}

void PhysicsWorld2D::WakeAround(b2Body& body) {
    // Box2D does not wake sleeping bodies for a static body that jumps onto or away from them.
    for (b2ContactEdge* e = body.GetContactList(); e; e = e->next) e->other->SetAwake(true);
    // The contact list still describes the old place, as contacts are updated during a step. The
    // boxes have already moved with SetTransform, so this query finds the sleepers at the new
    // place.
    AabbWaker waker(&body);
    for (b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext())
        for (int32 i = 0; i < f->GetShape()->GetChildCount(); ++i)
            world_->QueryAABB(&waker, f->GetAABB(i));
}

void PhysicsWorld2D::WakeOverlapping(const std::vector<b2Fixture*>& fixtures) {
    // New or refiltered fixtures only meet sleeping bodies once those wake up.
    for (b2Fixture* f : fixtures) {
        // The fixture's own body is left out here; the callers wake it themselves if it is not
        // static.
        AabbWaker waker(f->GetBody());
        for (int32 i = 0; i < f->GetShape()->GetChildCount(); ++i)
            world_->QueryAABB(&waker, f->GetAABB(i));
    }
}

void PhysicsWorld2D::RefilterAll() {
    for (Collider2D* c : colliders_) {
        for (b2Fixture* f : c->fixtures_) f->Refilter();
        // Box2D does not update contacts between sleeping bodies, so they have to wake for the new
        // rules to take effect.
        if (c->body_ && c->body_->GetType() != b2_staticBody) c->body_->SetAwake(true);
    }
}

// --- Queries ----------------------------------------------------------------------------------

RaycastHit2D PhysicsWorld2D::Raycast(Vec2 origin, Vec2 direction, float distance,
                                     QueryFilter filter) const {
    const Vec2 dir = direction.Normalized();
    // A zero direction has no ray. The negated comparison also turns away a distance that is not a
    // number.
    if (dir == Vec2{} || !(distance > 0)) return {};
    // An infinite distance has to be cut to a finite one, because the end point is computed from
    // it.
    const float length = std::min(distance, kMaxRayLength);
    RayWalker q;
    q.broadPhase = &world_->GetContactManager().m_broadPhase;
    q.filter = filter;
    q.origin = B(origin);
    q.length = length;
    q.all = false;
    b2RayCastInput in{B(origin), B(origin + dir * length), 1.0f};
    q.broadPhase->RayCast(&q, in);
    return q.best;
}

void PhysicsWorld2D::RaycastAll(Vec2 origin, Vec2 direction, float distance, QueryFilter filter,
                                std::vector<RaycastHit2D>& out) const {
    const Vec2 dir = direction.Normalized();
    if (dir == Vec2{} || !(distance > 0)) return;
    const float length = std::min(distance, kMaxRayLength);
    std::vector<RaycastHit2D> hits;
    RayWalker q;
    q.broadPhase = &world_->GetContactManager().m_broadPhase;
    q.filter = filter;
    q.origin = B(origin);
    q.length = length;
    q.all = true;
    q.hits = &hits;
    b2RayCastInput in{B(origin), B(origin + dir * length), 1.0f};
    q.broadPhase->RayCast(&q, in);
    // One hit per collider (its nearest), nearest first.
    std::sort(hits.begin(), hits.end(), [](const RaycastHit2D& a, const RaycastHit2D& b) {
        if (a.fraction != b.fraction) return a.fraction < b.fraction;
        return a.collider->creationId() < b.collider->creationId();
    });
    // The hits are sorted by now, so the first one met for a collider is its nearest. Colliders
    // already in `out` when the call was made are not added again.
    for (const RaycastHit2D& h : hits) {
        bool seen = false;
        for (const RaycastHit2D& o : out) seen = seen || o.collider == h.collider;
        if (!seen) out.push_back(h);
    }
}

void PhysicsWorld2D::OverlapPoint(Vec2 point, QueryFilter filter,
                                  std::vector<Collider2D*>& out) const {
    const size_t from = out.size();
    OverlapQuery q{
        &world_->GetContactManager().m_broadPhase, nullptr, b2Transform(), B(point), filter, &out};
    q.xf.SetIdentity();
    // The small box only picks candidates from the broad phase; TestPoint then decides on the
    // exact point.
    const b2Vec2 e(b2_linearSlop, b2_linearSlop);
    b2AABB box;
    box.lowerBound = B(point) - e;
    box.upperBound = B(point) + e;
    q.broadPhase->Query(&q, box);
    SortUnique(out, from);
}

namespace {
// Shared by the circle, box and segment queries. The shape is given in world coordinates, hence
// the identity transform. Its bounding box picks the candidates, and the callback tests their real
// shapes.
void OverlapShape(const b2World& world, const b2Shape& shape, QueryFilter filter,
                  std::vector<Collider2D*>& out) {
    const size_t from = out.size();
    OverlapQuery q{
        &world.GetContactManager().m_broadPhase, &shape, b2Transform(), b2Vec2_zero, filter, &out};
    q.xf.SetIdentity();
    b2AABB box;
    shape.ComputeAABB(&box, q.xf, 0);
    q.broadPhase->Query(&q, box);
    SortUnique(out, from);
}
}  // namespace

void PhysicsWorld2D::OverlapCircle(Vec2 center, float radius, QueryFilter filter,
                                   std::vector<Collider2D*>& out) const {
    b2CircleShape circle;
    circle.m_p = B(center);
    // A negative radius counts as 0, which leaves a point-sized circle.
    circle.m_radius = std::max(radius, 0.0f);
    OverlapShape(*world_, circle, filter, out);
}

void PhysicsWorld2D::OverlapBox(Vec2 center, Vec2 size, float angleDegrees, QueryFilter filter,
                                std::vector<Collider2D*>& out) const {
    b2PolygonShape box;
    // SetAsBox takes half sizes, so (4,2) becomes 2 and 1. The absolute values let a size with
    // negative parts describe the same box.
    box.SetAsBox(std::fabs(size.x) * 0.5f, std::fabs(size.y) * 0.5f, B(center),
                 angleDegrees * kDeg2Rad);
    box.m_radius = 0;  // exact: no collision skin on the query itself
    OverlapShape(*world_, box, filter, out);
}

void PhysicsWorld2D::OverlapSegment(Vec2 a, Vec2 b, QueryFilter filter,
                                    std::vector<Collider2D*>& out) const {
    b2EdgeShape edge;
    edge.SetTwoSided(B(a), B(b));
    // Without the skin that Box2D gives an edge, the query is as thin as the segment itself.
    edge.m_radius = 0;
    OverlapShape(*world_, edge, filter, out);
}

}  // namespace ef
