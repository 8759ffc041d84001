#pragma once
// Scene: owns a set of GameObjects. One scene is active at a time, plus the persistent scene
// that holds objects marked to survive loads (SceneManager). Destroying a scene destroys its
// objects at once (OnDisable, then OnDestroy).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/GameObject.hpp"

namespace ef {

class Scene {
  public:
    Scene(std::string name, int buildIndex);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }

    GameObject* CreateGameObject(std::string name, Transform* parent = nullptr);
    const std::vector<GameObject*>& rootObjects() const { return roots_; }
    size_t objectCount() const { return objects_.size(); }

    // Building: between BeginBuild and EndBuild objects and components are created without
    // lifecycle calls; EndBuild then runs Awake and OnEnable for every active one in creation
    // order, so every Awake sees the whole scene.
    void BeginBuild() { building_ = true; }
    void EndBuild();
    bool isBuilding() const { return building_; }

    // Search in hierarchy order (roots in order, depth first).
    template <typename T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (GameObject* r : roots_)
            if (T* t = r->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <typename T>
    void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false) const {
        for (GameObject* r : roots_) r->GetComponentsInChildren<T>(out, includeInactive);
    }
    GameObject* FindWithTag(std::string_view tag, bool includeInactive = false) const;
    void FindGameObjectsWithTag(std::string_view tag, std::vector<GameObject*>& out,
                                bool includeInactive = false) const;
    // Root-relative path "A/B/C" or a plain name anywhere (active objects only, like Find).
    GameObject* Find(std::string_view nameOrPath) const;

    // Engine bookkeeping -------------------------------------------------------------------
    // Components in attach order (including disabled ones); loops copy this before iterating.
    const std::vector<Component*>& components() const { return components_; }
    // Frees objects and components whose destruction was requested; returns how many objects.
    size_t FlushDestroyed();
    // Runs Awake/OnEnable for an object added to a live scene from outside (prefab copies).
    void ActivateSubtree(GameObject* top);
    // Transfers ownership of a root object (and its children) to another scene.
    void MoveRootTo(GameObject* root, Scene& target);
    // Transfers a subtree that is no longer linked into this scene's roots or hierarchy.
    void MoveSubtreeTo(GameObject* top, Scene& target);

  private:
    friend class GameObject;
    friend class Transform;
    void AddRoot(GameObject* o) { roots_.push_back(o); }
    void RemoveRoot(GameObject* o);
    void RegisterComponent(Component* c) { components_.push_back(c); }
    void CollectSubtree(GameObject* root, std::vector<GameObject*>& out) const;

    std::string name_;
    int buildIndex_;
    bool building_ = false;
    bool tearingDown_ = false;
    std::vector<std::unique_ptr<GameObject>> objects_;  // creation order
    std::vector<GameObject*> roots_;                    // hierarchy order
    std::vector<Component*> components_;
    size_t pendingDestroy_ = 0;
};

}  // namespace ef
