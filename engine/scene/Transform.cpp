/*
 * Composes each transform's local position, rotation and scale with its parent chain into a cached
 * 2D affine map, with z and the rotation angle kept beside it. The local setters write only local
 * values and call MarkDirty, which flags the whole subtree; the next world read goes through
 * World, which refreshes the parents first and then clears the flag. Re-parenting moves the object
 * between a parent's child list and its scene's root list, and can restore the old world pose
 * through the same setters.
 */
#include "engine/scene/Transform.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Scene.hpp"

namespace ef {
namespace {
// Shared by all transforms: each MarkDirty takes a fresh value, so a remembered version matches
// only while that transform has not been marked since.
uint64_t gVersionCounter = 1;
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

Transform* Transform::Find(std::string_view name) const {
    for (Transform* c : children_)
        if (c->owner_.name == name) return c;
    return nullptr;
}

// The walk starts at this transform, so a transform counts as its own child; SetParent relies on
// that to refuse itself as parent.
bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    if (parent && parent->IsChildOf(*this)) {
        log::Errorf(
            "Transform.SetParent: \"{}\" cannot become a child of its own descendant \"{}\"",
            owner_.name, parent->owner_.name);
        return;
    }
    // The world pose and active state must be read before any link changes, because afterwards
    // they would be derived from the new parent.
    const Vec3 worldPos = position();
    const float worldRot = rotation();
    const Vec3 worldScale = lossyScale();
    const bool wasActive = owner_.activeInHierarchy();

    Scene* scene = owner_.scene();
    if (parent && parent->owner_.scene() != scene) {
        // Joining a parent in another scene moves the whole subtree into that scene.
        if (!parent_)
            scene->RemoveRoot(&owner_);
        else {
            auto& sib = parent_->children_;
            sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
            // The old link is cut before MoveSubtreeTo, so the object has no parent in the old
            // scene while it moves.
            parent_ = nullptr;
            GameObject::HierarchyChanged();
        }
        scene->MoveSubtreeTo(&owner_, *parent->owner_.scene());
    } else if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    } else {
        scene->RemoveRoot(&owner_);
    }
    parent_ = parent;
    GameObject::HierarchyChanged();
    if (parent_)
        parent_->children_.push_back(this);
    else
        owner_.scene()->AddRoot(&owner_);

    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        if (parent_) {
            // Under a parent scaled by 4, a world scale of 2 becomes a local 0.5. A parent axis of
            // zero gives 0 instead of a division by zero.
            Vec3 ps = parent_->lossyScale();
            localScale_ = {ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                           ps.z != 0 ? worldScale.z / ps.z : 0};
        } else {
            localScale_ = worldScale;
        }
    }
    // Needed even after the setters: localScale_ is written directly above, and without
    // worldPositionStays no setter has run.
    MarkDirty();
    owner_.OnHierarchyActiveMaybeChanged(wasActive);
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return owner_.RootIndex();
    auto& sib = parent_->children_;
    return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) {
        owner_.SetRootIndex(index);
        return;
    }
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    // Clamped after the removal, so the size counts only the others: among three siblings, index 5
    // becomes 2, the end.
    index = std::clamp(index, 0, static_cast<int>(sib.size()));
    sib.insert(sib.begin() + index, this);
    MarkDirty();
}

void Transform::SetAsLastSibling() {
    SetSiblingIndex(1 << 30);
}
void Transform::SetAsFirstSibling() {
    SetSiblingIndex(0);
}

void Transform::SetLocalPosition(Vec3 p) {
    localPosition_ = p;
    MarkDirty();
}
void Transform::SetLocalRotation(float degrees) {
    localRotation_ = degrees;
    MarkDirty();
}
void Transform::SetLocalScale(Vec3 s) {
    localScale_ = s;
    MarkDirty();
}

void Transform::MarkDirty() {
    // Children are marked too: their cached world pose depends on ours.
    version_ = ++gVersionCounter;
    if (dirty_) {
        // Already dirty: descendants were marked when we became dirty, but their version
        // must still move on for systems that compare it.
        for (Transform* c : children_) c->MarkDirty();
        return;
    }
    dirty_ = true;
    for (Transform* c : children_) c->MarkDirty();
}

uint64_t Transform::version() const {
    return version_;
}

// A clean transform has clean ancestors, since MarkDirty reaches all descendants, so the early
// return need not look upwards.
const Transform::Affine& Transform::World() const {
    if (!dirty_) return world_;
    const float r = localRotation_ * kDeg2Rad;
    const float cs = std::cos(r), sn = std::sin(r);
    Affine local;
    // Scale applies before rotation: at 90 degrees with a scale of (2, 1), a is about 0 and b is
    // 2, so local x points up at double length.
    local.a = cs * localScale_.x;
    local.b = sn * localScale_.x;
    local.c = -sn * localScale_.y;
    local.d = cs * localScale_.y;
    local.tx = localPosition_.x;
    local.ty = localPosition_.y;
    if (parent_) {
        const Affine& p = parent_->World();
        world_.a = p.a * local.a + p.c * local.b;
        world_.b = p.b * local.a + p.d * local.b;
        world_.c = p.a * local.c + p.c * local.d;
        world_.d = p.b * local.c + p.d * local.d;
        world_.tx = p.a * local.tx + p.c * local.ty + p.tx;
        world_.ty = p.b * local.tx + p.d * local.ty + p.ty;
        // Angles are summed, not read back from the matrix, so they may pass 360. Depth adds plain
        // offsets; the parent's z scale does not affect it.
        worldRotation_ = parent_->rotation() + localRotation_;
        worldZ_ = parent_->position().z + localPosition_.z;
    } else {
        world_ = local;
        worldRotation_ = localRotation_;
        worldZ_ = localPosition_.z;
    }
    dirty_ = false;
    return world_;
}

Vec3 Transform::position() const {
    const Affine& w = World();
    return {w.tx, w.ty, worldZ_};
}

float Transform::rotation() const {
    World();
    return worldRotation_;
}

Vec3 Transform::lossyScale() const {
    if (!parent_) return localScale_;
    Vec3 p = parent_->lossyScale();
    return {p.x * localScale_.x, p.y * localScale_.y, p.z * localScale_.z};
}

void Transform::SetPosition(Vec3 world) {
    if (!parent_) {
        SetLocalPosition(world);
        return;
    }
    Vec2 local = parent_->InverseTransformPoint(world.xy());
    SetLocalPosition({local.x, local.y, world.z - parent_->position().z});
}

void Transform::SetRotation(float worldDegrees) {
    SetLocalRotation(parent_ ? worldDegrees - parent_->rotation() : worldDegrees);
}

Vec2 Transform::TransformPoint(Vec2 p) const {
    const Affine& w = World();
    return {w.a * p.x + w.c * p.y + w.tx, w.b * p.x + w.d * p.y + w.ty};
}

Vec2 Transform::InverseTransformPoint(Vec2 p) const {
    const Affine& w = World();
    const float det = w.a * w.d - w.b * w.c;
    // An axis scaled to zero leaves no inverse, so a default point is returned instead of dividing
    // by zero.
    if (std::fabs(det) < 1e-12f) return {};
    const float x = p.x - w.tx, y = p.y - w.ty;
    // With a scale of 2 and tx of 10, world x 14 gives (2 * 4) / 4 = 2.
    return {(w.d * x - w.c * y) / det, (-w.b * x + w.a * y) / det};
}

Vec2 Transform::TransformDirection(Vec2 d) const {
    const float r = rotation() * kDeg2Rad;
    const float cs = std::cos(r), sn = std::sin(r);
    return {cs * d.x - sn * d.y, sn * d.x + cs * d.y};
}

}  // namespace ef
