/*
 * Implements activation, component attachment and deferred destruction for scene nodes. Whether an
 * object is active depends on its own flag and its ancestors; each object caches the answer and
 * compares its stamp with one shared generation, which HierarchyChanged raises. SetActive reads
 * the old answer, changes the flag, then sends a real change down the subtree. The Destroy
 * functions just mark and count; Scene::FlushDestroyed runs the handlers and frees the memory
 * later.
 */
#include "engine/scene/GameObject.hpp"

#include <algorithm>

#include "engine/core/Log.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/scene/SceneManager.hpp"

namespace ef {

GameObject::GameObject(Scene& scene, std::string n)
    : name(std::move(n)), scene_(&scene), transform_(*this) {}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent) {
    if (parent) return parent->gameObject().scene()->CreateGameObject(std::move(name), parent);
    SceneManager* sm = SceneManager::Instance();
    if (!sm || !sm->activeScene()) {
        log::Error(
            "GameObject.Create: no scene is loaded; create the object through a Scene instead");
        return nullptr;
    }
    return sm->activeScene()->CreateGameObject(std::move(name));
}

bool GameObject::activeInHierarchy() const {
    if (activeGeneration_ == hierarchyGeneration_) return activeInHierarchy_;
    bool active = activeSelf_;
    if (active)
        if (const Transform* p = transform_.parent()) active = p->gameObject().activeInHierarchy();
    // If the parent was asked, its cache is now filled too, so a sibling asked next climbs one
    // level instead of the whole chain.
    activeInHierarchy_ = active;
    activeGeneration_ = hierarchyGeneration_;
    return active;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    // Read before the flag changes, as the old answer cannot be worked out afterwards. Switching
    // on a child of an inactive parent gives false before and after, so no handler runs.
    const bool wasActive = activeInHierarchy();
    activeSelf_ = active;
    HierarchyChanged();
    OnHierarchyActiveMaybeChanged(wasActive);
}

void GameObject::OnHierarchyActiveMaybeChanged(bool wasActive) {
    const bool nowActive = activeInHierarchy();
    if (wasActive != nowActive && !scene_->isBuilding()) PropagateActivation(nowActive, true);
}

void GameObject::PropagateActivation(bool nowActive, bool isTop) {
    // Below the object that changed, objects whose own flag is off were inactive before and
    // stay so: skip their subtrees.
    if (!isTop && !activeSelf_) return;
    // Handlers may add components or children; walk copies.
    std::vector<Component*> comps;
    comps.reserve(components_.size());
    for (auto& c : components_) comps.push_back(c.get());
    for (Component* c : comps) {
        if (c->IsDestroyRequested() && nowActive) continue;
        if (nowActive) {
            // Asked again for each component, because an earlier handler may have switched the
            // object off.
            if (activeInHierarchy()) c->RunAwakeAndEnable();
        } else {
            c->RunDisable();
            c->StopAllRoutines();
        }
    }
    std::vector<Transform*> kids = transform_.children();
    for (Transform* k : kids) k->gameObject().PropagateActivation(nowActive, false);
}

Component* GameObject::Attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->gameObject_ = this;
    components_.push_back(std::move(c));
    ++attachCount_;
    // Registered before waking, so a handler already finds the component in the scene's list.
    scene_->RegisterComponent(raw);
    if (!scene_->isBuilding() && activeInHierarchy()) raw->RunAwakeAndEnable();
    return raw;
}

void GameObject::Destroy(GameObject* object) {
    if (!object || object->destroyRequested_) return;
    std::vector<GameObject*> subtree;
    object->scene_->CollectSubtree(object, subtree);
    for (GameObject* o : subtree) {
        o->destroyRequested_ = true;
        for (auto& c : o->components_) c->destroyRequested_ = true;
    }
    // FlushDestroyed compares this count with zero and nothing else, so one step is enough for a
    // whole subtree.
    object->scene_->pendingDestroy_++;
}

void GameObject::Destroy(Component* component) {
    if (!component || component->destroyRequested_) return;
    component->destroyRequested_ = true;
    component->gameObject_->scene_->pendingDestroy_++;
}

void GameObject::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    if (object->transform_.parent()) {
        log::Warningf("DontDestroyOnLoad only works for root objects; \"{}\" has a parent",
                      object->name);
        return;
    }
    SceneManager* sm = SceneManager::Instance();
    if (!sm) return;
    Scene& persistent = sm->persistentScene();
    if (object->scene_ != &persistent) object->scene_->MoveRootTo(object, persistent);
}

int GameObject::RootIndex() const {
    auto& r = scene_->roots_;
    return static_cast<int>(std::find(r.begin(), r.end(), this) - r.begin());
}

void GameObject::SetRootIndex(int index) {
    auto& r = scene_->roots_;
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
    // Clamped after the removal: with three roots the highest index is 2, which puts this object
    // last.
    index = std::clamp(index, 0, static_cast<int>(r.size()));
    r.insert(r.begin() + index, this);
}

}  // namespace ef
