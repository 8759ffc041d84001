#pragma once
// ContactTracker: the contact bookkeeping of one physics world. Internal to engine/physics (it
// includes Box2D); include it from this module's sources only.
//
// During a step Box2D reports fixture contacts here and nothing else happens: BeginContact and
// EndContact count the touching fixture contacts of each collider pair, PreSolve applies
// one-way platforms, and the filter applies the layer matrix. After the step Dispatch() turns
// the pairs into enter / stay / exit handlers, ordered by the colliders' creation ids.
// A pair's touching count may drop to zero outside a step (a body changes type, a shape is
// rebuilt); if the next step brings the contact back, the handlers see it go on (stay).
// Whether a side has anyone to tell (a component other than the physics ones) is remembered per
// pair until a component is attached anywhere or a collider changes body, so the many pairs of
// boxes and ground that nobody listens to cost next to nothing each step.
#include <box2d/box2d.h>

#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/physics/Collision2D.hpp"

namespace ef {

class Collider2D;
class Component;
class GameObject;
class PhysicsWorld2D;
struct ContactListenerCache;

class ContactTracker final : public b2ContactListener, public b2ContactFilter {
  public:
    using Key = std::pair<uint64_t, uint64_t>;  // creation ids, low first
    struct Pair {
        Collider2D* low = nullptr;
        Collider2D* high = nullptr;
        std::vector<b2Contact*> contacts;  // touching fixture contacts
        bool enteredLow = false;           // the low side has had its enter handlers
        bool enteredHigh = false;
        bool trigger = false;                 // kind the enter was sent as
        bool sensor = false;                  // kind of the fixtures now (a trigger among them)
        bool dead = false;                    // ended; erased once no dispatch is under way
        uint8_t hearsLow = 0, hearsHigh = 0;  // kHearsOwn | kHearsBody, as of the stamps below
        uint64_t attachStamp = ~uint64_t{0};
        uint64_t bodyStamp = 0;
        Vec2 beginRelativeVelocity;  // high's velocity minus low's, as they met
        Key key;
    };

    explicit ContactTracker(PhysicsWorld2D& world) : world_(world) {}

    // Box2D callbacks (inside the step: record only).
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override;
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;

    // After the step: enter / stay / exit for every pair.
    void Dispatch();
    // A collider leaves the world (disabled, deactivated, destroyed, moved to another scene):
    // its fixtures are gone already; its pairs end now, with exit handlers to the sides that
    // had entered.
    // notify false: drop the pairs silently (the collider is being destroyed without OnDisable).
    void ColliderRemoved(Collider2D& collider, bool notify);

    // Ordered by key. Never grows outside a Box2D step.
    const std::vector<Pair>& pairs() const { return pairs_; }
    // A collider now rides another body (or none): its sides are looked at again.
    void BodyChanged() { ++bodyStamp_; }
    bool IsTouching(const Collider2D& a, const Collider2D& b) const;
    bool IsTouchingLayers(const Collider2D& c, int layerMask) const;

    // Collision2D::contacts() calls back here.
    void FillContacts(const Collision2D& collision, std::vector<ContactPoint2D>& out) const;

  private:
    enum class Handler { Enter, Stay, Exit };  // what one side hears
    static constexpr uint8_t kHearsOwn = 1;    // the collider's object has a listener
    static constexpr uint8_t kHearsBody = 2;   // so has its body's object (a child collider)
    static Key KeyOf(const Collider2D& a, const Collider2D& b);
    static Vec2 VelocityOf(const Collider2D& c);
    static bool HasListeners(const GameObject& object, ContactListenerCache& cache);
    static uint8_t Hears(Collider2D& side);
    Pair* Find(const Key& key);
    const Pair* Find(const Key& key) const;
    // Refreshes the pair's hears* when a component was attached or a body changed since.
    void CheckHears(Pair& pair);
    void End(Pair& pair, bool notify);
    void SendExits(Pair& pair);
    void EraseDead();
    void SendSide(Pair& pair, bool lowSide, Handler handler, bool trigger);
    void SendTo(GameObject& receiver, Handler handler, bool trigger, Collider2D& other,
                const Collision2D* collision);
    bool PassesThroughPlatform(b2Contact* contact, Collider2D& platform, Collider2D& other) const;

    PhysicsWorld2D& world_;
    std::vector<Pair> pairs_;                      // ordered by key
    std::unordered_map<b2Contact*, bool> oneWay_;  // judged contacts: true = passing through
    int busy_ = 0;                                 // dispatches (and removals) under way
    uint64_t bodyStamp_ = 1;
    bool anyDead_ = false;
    mutable std::vector<ContactPoint2D> points_;
};

}  // namespace ef
