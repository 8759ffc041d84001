/*
 * Forwards static calls to the active scene's physics world, looked up afresh on each call, and to
 * the PhysicsSystem for the shared settings. Queries wrap the layer mask and the trigger setting
 * into one QueryFilter, let the world append to a local list and return that list. The
 * single-result overlaps run the full query and take its first entry, so they cost as much as the
 * list forms.
 */
#include "engine/physics/Physics2D.hpp"

#include "engine/core/Log.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/PhysicsSystem.hpp"
#include "engine/scene/GameObject.hpp"

namespace ef {
namespace {

PhysicsWorld2D* Active() {
    PhysicsSystem* s = PhysicsSystem::Instance();
    return s ? s->ActiveWorld() : nullptr;
}

QueryFilter Filter(int layerMask) {
    PhysicsSystem* s = PhysicsSystem::Instance();
    return {layerMask, s ? s->queriesHitTriggers() : true};
}

// The world sorts overlap results by creation id, so the front entry is the oldest collider and
// the answer does not depend on the broad-phase order.
Collider2D* First(const std::vector<Collider2D*>& v) {
    return v.empty() ? nullptr : v.front();
}

}  // namespace

Vec2 Physics2D::gravity() {
    // Asks the live world first, since SetGravity changes only that world; then the definition new
    // worlds start from; then the default of a fresh definition when there is no system.
    if (PhysicsWorld2D* w = Active()) return w->gravity();
    PhysicsSystem* s = PhysicsSystem::Instance();
    return s ? s->def().world.gravity : PhysicsWorldDef{}.gravity;
}

void Physics2D::SetGravity(Vec2 g) {
    PhysicsWorld2D* w = Active();
    if (!w) {
        log::Warning(
            "Physics2D.SetGravity: no active scene with physics; set it after the scene loads");
        return;
    }
    w->SetGravity(g);
}

void Physics2D::IgnoreLayerCollision(int a, int b, bool ignore) {
    PhysicsSystem* s = PhysicsSystem::Instance();
    if (!s) {
        log::Warning("Physics2D.IgnoreLayerCollision: no PhysicsSystem exists; create it first");
        return;
    }
    s->IgnoreLayerCollision(a, b, ignore);
}

bool Physics2D::GetIgnoreLayerCollision(int a, int b) {
    PhysicsSystem* s = PhysicsSystem::Instance();
    // Without a system no pair counts as ignored.
    return s && s->GetIgnoreLayerCollision(a, b);
}

bool Physics2D::queriesHitTriggers() {
    PhysicsSystem* s = PhysicsSystem::Instance();
    return s ? s->queriesHitTriggers() : true;
}

void Physics2D::SetQueriesHitTriggers(bool hit) {
    if (PhysicsSystem* s = PhysicsSystem::Instance()) s->SetQueriesHitTriggers(hit);
}

void Physics2D::SyncTransforms() {
    if (PhysicsWorld2D* w = Active()) w->SyncTransforms();
}

// The view does not own its characters, so it should not be kept beyond the life of the collider's
// object.
std::string_view RaycastHit2D::tag() const {
    return collider ? std::string_view(collider->gameObject().tag) : std::string_view();
}

RaycastHit2D Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance, int layerMask) {
    PhysicsWorld2D* w = Active();
    return w ? w->Raycast(origin, direction, distance, Filter(layerMask)) : RaycastHit2D{};
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vec2 origin, Vec2 direction, float distance,
                                                int layerMask) {
    std::vector<RaycastHit2D> out;
    if (PhysicsWorld2D* w = Active())
        w->RaycastAll(origin, direction, distance, Filter(layerMask), out);
    return out;
}

RaycastHit2D Physics2D::Linecast(Vec2 start, Vec2 end, int layerMask) {
    // The offset is split into a unit direction and a length: from (0,0) to (3,4) the length is 5
    // and the direction (0.6, 0.8). A segment of no length returns an empty hit before the
    // division.
    const Vec2 d = end - start;
    const float length = d.Length();
    if (length <= 0) return {};
    return Raycast(start, d / length, length, layerMask);
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vec2 point, int layerMask) {
    std::vector<Collider2D*> out;
    if (PhysicsWorld2D* w = Active()) w->OverlapPoint(point, Filter(layerMask), out);
    return out;
}
Collider2D* Physics2D::OverlapPoint(Vec2 point, int layerMask) {
    return First(OverlapPointAll(point, layerMask));
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vec2 center, float radius, int layerMask) {
    std::vector<Collider2D*> out;
    if (PhysicsWorld2D* w = Active()) w->OverlapCircle(center, radius, Filter(layerMask), out);
    return out;
}
Collider2D* Physics2D::OverlapCircle(Vec2 center, float radius, int layerMask) {
    return First(OverlapCircleAll(center, radius, layerMask));
}

std::vector<Collider2D*> Physics2D::OverlapBoxAll(Vec2 center, Vec2 size, float angleDegrees,
                                                  int layerMask) {
    std::vector<Collider2D*> out;
    if (PhysicsWorld2D* w = Active())
        w->OverlapBox(center, size, angleDegrees, Filter(layerMask), out);
    return out;
}
Collider2D* Physics2D::OverlapBox(Vec2 center, Vec2 size, float angleDegrees, int layerMask) {
    return First(OverlapBoxAll(center, size, angleDegrees, layerMask));
}

std::vector<Collider2D*> Physics2D::OverlapAreaAll(Vec2 a, Vec2 b, int layerMask) {
    // The corners may come in any order: (4,1) and (0,3) give size (4,2) and centre (2,2), which
    // is then an unrotated box query.
    const Vec2 size{std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
    return OverlapBoxAll((a + b) * 0.5f, size, 0.0f, layerMask);
}
Collider2D* Physics2D::OverlapArea(Vec2 a, Vec2 b, int layerMask) {
    return First(OverlapAreaAll(a, b, layerMask));
}

std::vector<Collider2D*> Physics2D::OverlapSegmentAll(Vec2 a, Vec2 b, int layerMask) {
    std::vector<Collider2D*> out;
    if (PhysicsWorld2D* w = Active()) w->OverlapSegment(a, b, Filter(layerMask), out);
    return out;
}
Collider2D* Physics2D::OverlapSegment(Vec2 a, Vec2 b, int layerMask) {
    return First(OverlapSegmentAll(a, b, layerMask));
}

}  // namespace ef
