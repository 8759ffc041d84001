#pragma once
// GameObject: a named node of a scene with a Transform and the components that give it
// behaviour. It owns its components; its Scene owns it. Create objects through
// Scene::CreateGameObject (or GameObject::Create, which uses the active scene).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.hpp"
#include "engine/scene/Object.hpp"
#include "engine/scene/Transform.hpp"

namespace ef {

class Scene;

class GameObject final : public Object {
  public:
    std::string name;
    std::string tag = "Untagged";
    int layer = 0;  // 0..31, the physics and rendering layer

    ~GameObject() override;

    // Creates an object in the active scene (or under `parent`, in the parent's scene).
    static GameObject* Create(std::string name, Transform* parent = nullptr);
    // Deferred to the end of the frame; children and components go with it.
    static void Destroy(GameObject* object);
    static void Destroy(Component* component);
    // Marks a root object (and its children) to survive scene loads.
    static void DontDestroyOnLoad(GameObject* object);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene* scene() const { return scene_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool active);
    bool CompareTag(std::string_view t) const { return tag == t; }

    template <typename T, typename... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    Component* AddComponent(std::unique_ptr<Component> c) { return Attach(std::move(c)); }

    template <typename T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (!c->IsDestroyRequested())
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (!c->IsDestroyRequested())
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // Depth-first in hierarchy order, starting with this object.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) {
        if (includeInactive || activeInHierarchy())
            if (T* t = GetComponent<T>()) return t;
        for (Transform* c : transform_.children())
            if (T* t = c->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <typename T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) {
        if (!includeInactive && !activeInHierarchy()) return;
        for (T* t : GetComponents<T>()) out.push_back(t);
        for (Transform* c : transform_.children())
            c->gameObject().GetComponentsInChildren<T>(out, includeInactive);
    }
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) {
        std::vector<T*> out;
        GetComponentsInChildren(out, includeInactive);
        return out;
    }
    template <typename T>
    T* GetComponentInParent() {
        for (Transform* t = &transform_; t; t = t->parent())
            if (T* c = t->gameObject().GetComponent<T>()) return c;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // Counts every component ever attached to any object: a system that caches what an object's
    // components are (physics: who hears contacts) knows its caches are still good while this
    // stays the same.
    static uint64_t componentAttachCount() { return attachCount_; }

  private:
    friend class Scene;
    friend class Transform;
    friend class Component;
    friend class Runtime;
    GameObject(Scene& scene, std::string name);

    Component* Attach(std::unique_ptr<Component> c);
    void OnHierarchyActiveMaybeChanged(bool wasActive);
    void PropagateActivation(bool nowActive, bool isTop);
    // An object's activeSelf or a parent link changed somewhere: every cached
    // activeInHierarchy is to be worked out again.
    static void HierarchyChanged() {
        ++hierarchyGeneration_;
        Component::startsMaybePending_ = true;
    }
    int RootIndex() const;
    void SetRootIndex(int index);

    Scene* scene_;
    Transform transform_;
    bool activeSelf_ = true;
    bool destroyProcessed_ = false;  // unlinked and its handlers ran; freed by the flush
    std::vector<std::unique_ptr<Component>> components_;
    static inline uint64_t attachCount_ = 0;
    // activeInHierarchy walks the parents; the frame loop asks it of every component several
    // times a frame, so the answer is kept until the hierarchy changes.
    static inline uint64_t hierarchyGeneration_ = 1;
    mutable uint64_t activeGeneration_ = 0;
    mutable bool activeInHierarchy_ = true;
};

}  // namespace ef
