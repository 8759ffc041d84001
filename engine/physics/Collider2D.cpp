/*
 * Keeps the settings shared by all 2D colliders and passes their changes to the physics world.
 * While world_ is null the setters only store the value; once the collider is registered, a
 * changed shape value goes through ShapeChanged() to a rebuild. bounds() works from the current
 * transform, whereas OverlapPoint() and the touching queries read the fixtures and contacts the
 * world holds.
 */
#include "engine/physics/Collider2D.hpp"

#include <box2d/box2d.h>

#include <algorithm>

#include "engine/core/Log.hpp"
#include "engine/physics/ContactTracker.hpp"
#include "engine/physics/PhysicsSystem.hpp"
#include "engine/physics/PhysicsWorld2D.hpp"
#include "engine/scene/Fields.hpp"
#include "engine/scene/GameObject.hpp"

namespace ef {
namespace {
uint64_t gNextColliderId = 1;
}  // namespace

Collider2D::Collider2D() : creationId_(gNextColliderId++) {}

Collider2D::~Collider2D() {
    // The derived part is already gone here, so no exit handler may be given this collider; its
    // pairs are dropped silently.
    if (world_) world_->RemoveCollider(*this, /*notify=*/false);
}

void Collider2D::VisitFields(FieldVisitor& v) {
    // Through the setters: a registered collider is rebuilt only when a value changed.
    bool trigger = isTrigger_, effector = usedByEffector_;
    Vec2 offset = offset_;
    PhysicsMaterial2D material = material_;
    float density = density_;
    v.Field("isTrigger", trigger);
    v.Field("offset", offset, {-1000, 1000, "m"});
    v.Field("friction", material.friction, {0, 10});
    v.Field("bounciness", material.bounciness, {0, 1});
    v.Field("density", density, {0, 1000, "kg/m2"});
    v.Field("usedByEffector", effector);
    // Each shape value that differs causes its own rebuild: a visit changing offset and density on
    // a registered collider rebuilds it twice.
    SetTrigger(trigger);
    SetOffset(offset);
    SetMaterial(material);
    SetDensity(density);
    SetUsedByEffector(effector);
}

void Collider2D::SetTrigger(bool trigger) {
    if (trigger == isTrigger_) return;
    isTrigger_ = trigger;
    ShapeChanged();
}

void Collider2D::SetOffset(Vec2 offset) {
    if (offset == offset_) return;
    offset_ = offset;
    ShapeChanged();
}

void Collider2D::SetMaterial(PhysicsMaterial2D material) {
    if (material == material_) return;
    material_ = material;
    ShapeChanged();
}

void Collider2D::SetDensity(float density) {
    // Negated so that NaN, which fails every comparison, is refused along with negatives.
    if (!(density >= 0)) {
        log::Warningf("Collider2D.SetDensity on \"{}\": density must be 0 or more (got {})",
                      gameObject().name, density);
        return;
    }
    if (density == density_) return;
    density_ = density;
    ShapeChanged();
}

void Collider2D::SetUsedByEffector(bool used) {
    if (used == usedByEffector_) return;
    usedByEffector_ = used;
    if (world_) world_->RefreshEffectors(gameObject());
}

void Collider2D::ShapeChanged() {
    if (world_) world_->RebuildCollider(*this);
}

int Collider2D::layer() const {
    return gameObject().layer;
}

void Collider2D::OnEnable() {
    if (PhysicsWorld2D* w = PhysicsSystem::WorldToJoin(*this)) w->AddCollider(*this);
}

void Collider2D::OnDisable() {
    if (world_) world_->RemoveCollider(*this);
}

Rect Collider2D::bounds() const {
    const Transform& t = transform();
    const Vec2 o = t.TransformPoint({0, 0});
    // Subtracting the transformed origin leaves the matrix columns: unrotated at scale 2, ex is
    // (2, 0) and ey (0, 2).
    const Vec2 ex = t.TransformPoint({1, 0}) - o, ey = t.TransformPoint({0, 1}) - o;
    std::vector<ColliderShape> shapes;
    BuildShapes({ex.x, ex.y, ey.x, ey.y, o.x, o.y}, shapes);
    bool any = false;
    Vec2 lo, hi;
    auto add = [&](Vec2 p, float r) {
        const Vec2 a{p.x - r, p.y - r}, b{p.x + r, p.y + r};
        // The first point sets both corners, so the box never stretches to the world origin. A
        // circle at (3, 1) with radius 0.5 gives lo (2.5, 0.5) and hi (3.5, 1.5).
        lo = any ? Vec2{std::min(lo.x, a.x), std::min(lo.y, a.y)} : a;
        hi = any ? Vec2{std::max(hi.x, b.x), std::max(hi.y, b.y)} : b;
        any = true;
    };
    for (const ColliderShape& s : shapes) {
        if (s.kind == ColliderShape::Kind::Circle) add(s.center, s.radius);
        for (Vec2 p : s.points) add(p, 0);
    }
    return any ? Rect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y} : Rect{};
}

bool Collider2D::OverlapPoint(Vec2 p) const {
    for (const b2Fixture* f : fixtures_)
        if (f->TestPoint({p.x, p.y})) return true;
    return false;
}

bool Collider2D::IsTouching(const Collider2D& other) const {
    // Contacts are tracked per world, so colliders in different worlds, or in none, never count as
    // touching.
    return world_ && other.world_ == world_ && world_->contacts().IsTouching(*this, other);
}

bool Collider2D::IsTouchingLayers(int layerMask) const {
    return world_ && world_->contacts().IsTouchingLayers(*this, layerMask);
}

}  // namespace ef
