#include "engine/physics/ContactTracker.hpp"

#include <algorithm>
#include <cmath>

#include "engine/physics/AreaEffector2D.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/PhysicsSystem.hpp"
#include "engine/physics/PhysicsWorld2D.hpp"
#include "engine/physics/PlatformEffector2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/scene/GameObject.hpp"

namespace ef {
namespace {

// A body rising faster than this (m/s, relative to the platform) when it meets a one-way
// platform is passing through from below.
constexpr float kOneWayRiseSpeed = 0.05f;

Vec2 V(const b2Vec2& v) {
    return {v.x, v.y};
}

// Box2D offers user data only through a non-const fixture; reading it changes nothing.
Collider2D* ColliderOf(const b2Fixture* f) {
    return reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}

}  // namespace

ContactTracker::Key ContactTracker::KeyOf(const Collider2D& a, const Collider2D& b) {
    return a.creationId_ < b.creationId_ ? Key{a.creationId_, b.creationId_}
                                         : Key{b.creationId_, a.creationId_};
}

Vec2 ContactTracker::VelocityOf(const Collider2D& c) {
    return c.body_ ? V(c.body_->GetLinearVelocity()) : Vec2{};
}

ContactTracker::Pair* ContactTracker::Find(const Key& key) {
    auto it = std::lower_bound(pairs_.begin(), pairs_.end(), key,
                               [](const Pair& p, const Key& k) { return p.key < k; });
    return it != pairs_.end() && it->key == key ? &*it : nullptr;
}

const ContactTracker::Pair* ContactTracker::Find(const Key& key) const {
    return const_cast<ContactTracker*>(this)->Find(key);
}

// --- Inside the step: record only ---------------------------------------------------------------

void ContactTracker::BeginContact(b2Contact* contact) {
    Collider2D* a = ColliderOf(contact->GetFixtureA());
    Collider2D* b = ColliderOf(contact->GetFixtureB());
    if (!a || !b || a == b) return;
    const Key key = KeyOf(*a, *b);
    auto it = std::lower_bound(pairs_.begin(), pairs_.end(), key,
                               [](const Pair& p, const Key& k) { return p.key < k; });
    if (it == pairs_.end() || it->key != key) {
        it = pairs_.insert(it, Pair{});
        it->key = key;
        it->dead = true;  // made below
    }
    Pair& p = *it;
    if (p.dead) {
        p = Pair{};
        p.key = key;
        p.low = a->creationId_ < b->creationId_ ? a : b;
        p.high = p.low == a ? b : a;
        // Before the solver has answered the contact: how hard they met.
        p.beginRelativeVelocity = VelocityOf(*p.high) - VelocityOf(*p.low);
    }
    // Fixtures come back after a rebuild (maybe as another kind) or under another body.
    p.sensor = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
    p.attachStamp = ~uint64_t{0};
    p.contacts.push_back(contact);
}

void ContactTracker::EndContact(b2Contact* contact) {
    oneWay_.erase(contact);
    Collider2D* a = ColliderOf(contact->GetFixtureA());
    Collider2D* b = ColliderOf(contact->GetFixtureB());
    if (!a || !b || a == b) return;
    Pair* p = Find(KeyOf(*a, *b));
    if (!p) return;
    std::erase(p->contacts, contact);
}

void ContactTracker::PreSolve(b2Contact* contact, const b2Manifold*) {
    // Box2D asks about every touching contact every step; most worlds have few platforms.
    if (world_.platformColliders() == 0) return;
    Collider2D* a = ColliderOf(contact->GetFixtureA());
    Collider2D* b = ColliderOf(contact->GetFixtureB());
    if (!a || !b) return;
    Collider2D* platform = a->platformEffector_ ? a : (b->platformEffector_ ? b : nullptr);
    if (!platform) return;
    Collider2D* other = platform == a ? b : a;
    const PlatformEffector2D& e = *platform->platformEffector_;
    if (!e.useOneWay) return;
    if (e.useColliderMask &&
        !((static_cast<unsigned>(e.colliderMask) >> (other->builtLayer_ & 31)) & 1u))
        return;
    auto it = oneWay_.find(contact);
    if (it == oneWay_.end())
        it = oneWay_.emplace(contact, PassesThroughPlatform(contact, *platform, *other)).first;
    // Box2D re-enables every contact before each PreSolve, so the judgement is applied each step.
    if (it->second) contact->SetEnabled(false);
}

bool ContactTracker::PassesThroughPlatform(b2Contact* contact, Collider2D& platform,
                                           Collider2D& other) const {
    const PlatformEffector2D& e = *platform.platformEffector_;
    b2WorldManifold wm;
    contact->GetWorldManifold(&wm);
    b2Vec2 n = wm.normal;  // from fixture A to fixture B
    if (ColliderOf(contact->GetFixtureA()) != &platform) n = -n;
    const float angle = (e.transform().rotation() + e.rotationalOffset) * kDeg2Rad;
    const b2Vec2 up(-std::sin(angle), std::cos(angle));
    if (e.surfaceArc < 360.0f) {
        const float cosHalf = std::cos(std::max(e.surfaceArc, 0.0f) * 0.5f * kDeg2Rad);
        // The edge of the arc counts as outside: a body meeting a 180-degree platform side-on
        // passes.
        if (b2Dot(n, up) <= cosHalf + 1e-3f) return true;
    }
    const b2Vec2 at =
        contact->GetManifold()->pointCount > 0 ? wm.points[0] : other.body_->GetWorldCenter();
    const b2Vec2 rel = other.body_->GetLinearVelocityFromWorldPoint(at) -
                       platform.body_->GetLinearVelocityFromWorldPoint(at);
    return b2Dot(rel, up) > kOneWayRiseSpeed;
}

bool ContactTracker::ShouldCollide(b2Fixture* fa, b2Fixture* fb) {
    const Collider2D* a = ColliderOf(fa);
    const Collider2D* b = ColliderOf(fb);
    if (!a || !b) return true;
    return world_.system().LayersCollide(a->builtLayer_, b->builtLayer_);
}

// --- After the step
// -------------------------------------------------------------------------------

void ContactTracker::Dispatch() {
    // Handlers may end pairs (disable, destroy: ColliderRemoved) but never start one (that
    // happens only inside the step), so the list keeps its shape while it is walked: ended pairs
    // are marked dead and erased once no dispatch is under way.
    ++busy_;
    for (size_t i = 0; i < pairs_.size(); ++i) {
        Pair& p = pairs_[i];
        if (p.dead) continue;
        if (p.contacts.empty()) {
            End(p, true);
            continue;
        }
        const bool trigger = p.sensor;
        CheckHears(p);
        if (!p.hearsLow && !p.hearsHigh) {
            // Nobody to tell (a box on the ground): only the state moves on.
            p.enteredLow = p.enteredHigh = true;
            p.trigger = trigger;
            continue;
        }
        if ((p.enteredLow || p.enteredHigh) && trigger != p.trigger) {
            // A collider became (or stopped being) a trigger while touching: the old kind ends,
            // the new one begins.
            SendExits(p);
        }
        p.trigger = trigger;
        for (bool low : {true, false}) {
            if (p.dead || p.contacts.empty()) break;
            bool& entered = low ? p.enteredLow : p.enteredHigh;
            const Handler h = entered ? Handler::Stay : Handler::Enter;
            entered = true;
            SendSide(p, low, h, trigger);
        }
    }
    --busy_;
    EraseDead();
}

void ContactTracker::End(Pair& p, bool notify) {
    p.dead = true;
    anyDead_ = true;
    for (b2Contact* c : p.contacts) oneWay_.erase(c);
    p.contacts.clear();
    if (notify) SendExits(p);
}

void ContactTracker::SendExits(Pair& p) {
    // Cleared first: a handler that ends the pair again finds nothing left to send.
    const bool low = p.enteredLow, high = p.enteredHigh;
    p.enteredLow = p.enteredHigh = false;
    if (low) SendSide(p, true, Handler::Exit, p.trigger);
    if (high) SendSide(p, false, Handler::Exit, p.trigger);
}

void ContactTracker::EraseDead() {
    if (busy_ > 0 || !anyDead_) return;
    anyDead_ = false;
    std::erase_if(pairs_, [](const Pair& p) { return p.dead; });
}

bool ContactTracker::HasListeners(const GameObject& object, ContactListenerCache& cache) {
    const uint64_t stamp = GameObject::componentAttachCount();
    if (cache.attachStamp != stamp) {
        cache.attachStamp = stamp;
        cache.any = false;
        for (const auto& c : object.components()) {
            const Component* k = c.get();
            if (!dynamic_cast<const Collider2D*>(k) && !dynamic_cast<const Rigidbody2D*>(k) &&
                !dynamic_cast<const PlatformEffector2D*>(k) &&
                !dynamic_cast<const AreaEffector2D*>(k))
                cache.any = true;
        }
    }
    return cache.any;
}

uint8_t ContactTracker::Hears(Collider2D& side) {
    GameObject& own = side.gameObject();
    uint8_t hears = HasListeners(own, side.listeners_) ? kHearsOwn : 0;
    if (Rigidbody2D* rb = side.rigidbody_;
        rb && &rb->gameObject() != &own && HasListeners(rb->gameObject(), rb->listeners_))
        hears |= kHearsBody;
    return hears;
}

void ContactTracker::CheckHears(Pair& p) {
    const uint64_t attach = GameObject::componentAttachCount();
    if (p.attachStamp == attach && p.bodyStamp == bodyStamp_) return;
    p.attachStamp = attach;
    p.bodyStamp = bodyStamp_;
    p.hearsLow = Hears(*p.low);
    p.hearsHigh = Hears(*p.high);
}

void ContactTracker::SendSide(Pair& pair, bool lowSide, Handler event, bool trigger) {
    // Most sides are boxes and ground with nothing but physics components: nobody to tell.
    CheckHears(pair);
    const uint8_t hears = lowSide ? pair.hearsLow : pair.hearsHigh;
    if (!hears) return;
    Collider2D& self = lowSide ? *pair.low : *pair.high;
    Collider2D& other = lowSide ? *pair.high : *pair.low;
    GameObject& own = self.gameObject();
    GameObject* bodyObject =
        (hears & kHearsBody) && self.rigidbody_ ? &self.rigidbody_->gameObject() : nullptr;
    if (trigger) {
        if (hears & kHearsOwn) SendTo(own, event, true, other, nullptr);
        if (bodyObject && bodyObject != &own) SendTo(*bodyObject, event, true, other, nullptr);
        return;
    }
    Collision2D collision;
    collision.collider = &other;
    collision.otherCollider = &self;
    collision.rigidbody = other.rigidbody_;
    collision.otherRigidbody = self.rigidbody_;
    collision.gameObject = &other.gameObject();
    collision.transform = &other.transform();
    if (event == Handler::Enter)
        collision.relativeVelocity =
            lowSide ? pair.beginRelativeVelocity : -pair.beginRelativeVelocity;
    else
        collision.relativeVelocity = VelocityOf(other) - VelocityOf(self);
    if (event != Handler::Exit) {
        collision.enabled = false;
        for (b2Contact* c : pair.contacts) collision.enabled = collision.enabled || c->IsEnabled();
        collision.source_ = this;
        collision.lowId_ = pair.low->creationId_;
        collision.highId_ = pair.high->creationId_;
        collision.points_ = &points_;
    }
    // The collider's own object, and the body's object when the collider sits on a child.
    if (hears & kHearsOwn) SendTo(own, event, false, other, &collision);
    if (bodyObject && bodyObject != &own) SendTo(*bodyObject, event, false, other, &collision);
}

void ContactTracker::SendTo(GameObject& receiver, Handler event, bool trigger, Collider2D& other,
                            const Collision2D* collision) {
    // Every component of an active object hears it, disabled ones too (so they can wake
    // themselves up); an inactive object hears nothing. Indexing copes with handlers that
    // add components.
    const auto& comps = receiver.components();
    for (size_t i = 0; i < comps.size(); ++i) {
        if (!receiver.activeInHierarchy()) return;
        Component* c = comps[i].get();
        if (!c->awoken() || c->IsDestroyRequested()) continue;
        if (trigger) {
            switch (event) {
                case Handler::Enter:
                    c->OnTriggerEnter2D(other);
                    break;
                case Handler::Stay:
                    c->OnTriggerStay2D(other);
                    break;
                case Handler::Exit:
                    c->OnTriggerExit2D(other);
                    break;
            }
        } else {
            switch (event) {
                case Handler::Enter:
                    c->OnCollisionEnter2D(*collision);
                    break;
                case Handler::Stay:
                    c->OnCollisionStay2D(*collision);
                    break;
                case Handler::Exit:
                    c->OnCollisionExit2D(*collision);
                    break;
            }
        }
    }
}

void ContactTracker::ColliderRemoved(Collider2D& collider, bool notify) {
    ++busy_;
    for (size_t i = 0; i < pairs_.size(); ++i) {
        Pair& p = pairs_[i];
        if (!p.dead && (p.low == &collider || p.high == &collider)) End(p, notify);
    }
    --busy_;
    EraseDead();
}

bool ContactTracker::IsTouching(const Collider2D& a, const Collider2D& b) const {
    const Pair* p = Find(KeyOf(a, b));
    return p && !p->dead && !p->contacts.empty();
}

bool ContactTracker::IsTouchingLayers(const Collider2D& c, int layerMask) const {
    for (const Pair& p : pairs_) {
        if (p.dead || p.contacts.empty() || (p.low != &c && p.high != &c)) continue;
        const Collider2D& other = p.low == &c ? *p.high : *p.low;
        if ((static_cast<unsigned>(layerMask) >> (other.builtLayer_ & 31)) & 1u) return true;
    }
    return false;
}

void ContactTracker::FillContacts(const Collision2D& collision,
                                  std::vector<ContactPoint2D>& out) const {
    out.clear();
    const Pair* p = Find({collision.lowId_, collision.highId_});
    if (!p || p->dead) return;
    for (b2Contact* c : p->contacts) {
        const int n = c->GetManifold()->pointCount;
        if (n == 0) continue;
        b2WorldManifold wm;
        c->GetWorldManifold(&wm);
        // Box2D's normal points from fixture A to B; ours from the other collider to the receiver.
        const Vec2 normal =
            ColliderOf(c->GetFixtureA()) == collision.otherCollider ? -V(wm.normal) : V(wm.normal);
        for (int i = 0; i < n; ++i) out.push_back({V(wm.points[i]), normal, wm.separations[i]});
    }
}

}  // namespace ef
