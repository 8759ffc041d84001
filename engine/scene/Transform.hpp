#pragma once
// Transform: position, rotation about z and scale of a GameObject, relative to its parent.
// Units: world units (metres) for positions, degrees (counter-clockwise) for rotation.
// The world values are derived from the parent chain and cached until something above changes.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Math.hpp"

namespace ef {

class GameObject;

class Transform {
  public:
    explicit Transform(GameObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return owner_; }
    Transform* parent() const { return parent_; }
    const std::vector<Transform*>& children() const { return children_; }
    size_t childCount() const { return children_.size(); }
    Transform* GetChild(size_t i) const { return i < children_.size() ? children_[i] : nullptr; }
    Transform* root();
    // The first child (not grandchild) with that object name, or nullptr.
    Transform* Find(std::string_view name) const;
    bool IsChildOf(const Transform& other) const;

    // Re-parents; with worldPositionStays the world pose is kept. A parent in another scene
    // moves this object (and its children) into that scene. Cycles are refused with an error.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();

    Vec3 localPosition() const { return localPosition_; }
    float localRotation() const { return localRotation_; }
    Vec3 localScale() const { return localScale_; }
    void SetLocalPosition(Vec3 p);
    void SetLocalRotation(float degrees);
    void SetLocalScale(Vec3 s);

    Vec3 position() const;    // world
    float rotation() const;   // world, degrees
    Vec3 lossyScale() const;  // world scale (exact without rotated non-uniform parents)
    void SetPosition(Vec3 world);
    void SetRotation(float worldDegrees);
    void Translate(Vec3 delta) { SetPosition(position() + delta); }

    Vec2 TransformPoint(Vec2 local) const;
    Vec2 InverseTransformPoint(Vec2 world) const;
    Vec2 TransformDirection(Vec2 localDir) const;  // rotation only
    Vec2 right() const { return TransformDirection({1, 0}); }
    Vec2 up() const { return TransformDirection({0, 1}); }

    // Bumped whenever this transform's world pose may have changed (own or an ancestor's
    // change); systems (physics, rendering) compare it to a value they remember.
    uint64_t version() const;

  private:
    friend class GameObject;
    friend class Scene;
    struct Affine {  // world = [a c; b d] * local + (tx, ty)
        float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    };
    void MarkDirty();
    const Affine& World() const;

    GameObject& owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vec3 localPosition_{};
    float localRotation_ = 0;
    Vec3 localScale_{1, 1, 1};

    mutable Affine world_{};
    mutable float worldRotation_ = 0;
    mutable float worldZ_ = 0;
    mutable bool dirty_ = true;
    uint64_t version_ = 1;
};

}  // namespace ef
