/*
 * Creates, wakes, searches, moves and frees the objects of a scene. objects_ owns them, while
 * roots_ and components_ hold plain pointers to the same objects and their components, so entries
 * must leave those lists before the memory goes. Between BeginBuild and EndBuild attaching a
 * component wakes nothing; EndBuild then wakes what is active. Destruction requested through
 * GameObject waits for FlushDestroyed, which runs the handlers before it frees anything.
 */
#include "engine/scene/Scene.hpp"

#include <algorithm>

#include "engine/core/Log.hpp"

namespace ef {

Scene::Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}

Scene::~Scene() {
    tearingDown_ = true;
    // Every handler sees a whole scene: first all disables, then all destroys.
    for (auto& o : objects_)
        for (auto& c : o->components_) c->RunDisable();
    for (auto& o : objects_)
        for (auto& c : o->components_) {
            c->destroyRequested_ = true;
            c->RunDestroy();
        }
    components_.clear();
    roots_.clear();
    // Objects may have been created by OnDestroy handlers; they go too.
    while (!objects_.empty()) {
        // The list is moved out first, so an object added while the old ones are being freed lands
        // in a valid, empty objects_ and is taken by the next round.
        auto objs = std::move(objects_);
        objs.clear();
    }
}

GameObject* Scene::CreateGameObject(std::string name, Transform* parent) {
    // An object belongs to the scene of its parent, so the call is passed on there instead of
    // linking objects across two scenes.
    if (parent && parent->gameObject().scene() != this)
        return parent->gameObject().scene()->CreateGameObject(std::move(name), parent);
    auto obj = std::unique_ptr<GameObject>(new GameObject(*this, std::move(name)));
    GameObject* raw = obj.get();
    objects_.push_back(std::move(obj));
    if (parent) {
        raw->transform_.parent_ = parent;
        parent->children_.push_back(&raw->transform_);
    } else {
        roots_.push_back(raw);
    }
    return raw;
}

void Scene::EndBuild() {
    if (!building_) return;
    // Cleared before any handler runs, so that components attached and objects switched on inside
    // an Awake are woken at once; this EndBuild walks a copy made beforehand and would miss new
    // objects.
    building_ = false;
    // Creation order; an object created by an Awake is handled when it is attached.
    std::vector<GameObject*> objs;
    objs.reserve(objects_.size());
    for (auto& o : objects_) objs.push_back(o.get());
    for (GameObject* o : objs) {
        if (o->IsDestroyRequested() || !o->activeInHierarchy()) continue;
        std::vector<Component*> comps;
        for (auto& c : o->components_) comps.push_back(c.get());
        for (Component* c : comps)
            if (!c->IsDestroyRequested() && o->activeInHierarchy()) c->RunAwakeAndEnable();
    }
}

void Scene::ActivateSubtree(GameObject* top) {
    // If an ancestor is off, nothing runs now; PropagateActivation reaches this subtree when the
    // ancestor is switched on.
    if (!building_ && top->activeInHierarchy()) top->PropagateActivation(true, true);
}

void Scene::RemoveRoot(GameObject* o) {
    roots_.erase(std::remove(roots_.begin(), roots_.end(), o), roots_.end());
}

void Scene::CollectSubtree(GameObject* root, std::vector<GameObject*>& out) const {
    out.push_back(root);
    // Parents come before their children: A with children B and D, where B holds C, gives A, B, C,
    // D.
    for (Transform* c : root->transform_.children()) CollectSubtree(&c->gameObject(), out);
}

GameObject* Scene::FindWithTag(std::string_view tag, bool includeInactive) const {
    std::vector<GameObject*> out;
    FindGameObjectsWithTag(tag, out, includeInactive);
    return out.empty() ? nullptr : out.front();
}

void Scene::FindGameObjectsWithTag(std::string_view tag, std::vector<GameObject*>& out,
                                   bool includeInactive) const {
    // The stack is filled in reverse so that the first entry is popped first. Roots A and B, with
    // C and D below A, are visited as A, C, D, B.
    std::vector<GameObject*> stack(roots_.rbegin(), roots_.rend());
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        // The object's own flag is enough here, because children of a skipped object never reach
        // the stack.
        if (!includeInactive && !o->activeSelf()) continue;
        if (o->tag == tag && !o->IsDestroyRequested()) out.push_back(o);
        auto& kids = o->transform_.children();
        for (auto it = kids.rbegin(); it != kids.rend(); ++it)
            stack.push_back(&(*it)->gameObject());
    }
}

GameObject* Scene::Find(std::string_view nameOrPath) const {
    if (nameOrPath.find('/') != std::string_view::npos) {
        std::string_view rest = nameOrPath;
        if (!rest.empty() && rest.front() == '/') rest.remove_prefix(1);
        const size_t slash = rest.find('/');
        std::string_view first = rest.substr(0, slash);
        // Roots may share a name, so a root whose path leads nowhere does not end the search. For
        // "A/B/C" the root must be A, then the loop below looks for B and for C under it. A
        // leading slash, as in "/A", limits the search for A to the roots.
        for (GameObject* r : roots_) {
            if (r->name != first || !r->activeInHierarchy()) continue;
            Transform* t = &r->transform();
            std::string_view path = slash == std::string_view::npos ? "" : rest.substr(slash + 1);
            while (t && !path.empty()) {
                const size_t s = path.find('/');
                t = t->Find(path.substr(0, s));
                path = s == std::string_view::npos ? "" : path.substr(s + 1);
            }
            if (t && t->gameObject().activeInHierarchy()) return &t->gameObject();
        }
        return nullptr;
    }
    std::vector<GameObject*> stack(roots_.rbegin(), roots_.rend());
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        if (!o->activeSelf()) continue;
        if (o->name == nameOrPath && !o->IsDestroyRequested()) return o;
        auto& kids = o->transform_.children();
        for (auto it = kids.rbegin(); it != kids.rend(); ++it)
            stack.push_back(&(*it)->gameObject());
    }
    return nullptr;
}

size_t Scene::FlushDestroyed() {
    if (pendingDestroy_ == 0) return 0;
    // Reset before the handlers run, so a Destroy called from one of them is counted for the next
    // flush instead of being wiped out.
    pendingDestroy_ = 0;

    // 1. Components destroyed on their own (their object lives on).
    for (auto& o : objects_) {
        if (o->destroyRequested_) continue;
        bool any = false;
        for (auto& c : o->components_)
            if (c->destroyRequested_) {
                c->RunDestroy();
                any = true;
            }
        if (any) {
            auto& v = o->components_;
            // Unlist them from the scene before they are freed.
            for (auto& c : v)
                if (c->destroyRequested_) std::erase(components_, c.get());
            v.erase(
                std::remove_if(v.begin(), v.end(), [](auto& c) { return c->destroyRequested_; }),
                v.end());
        }
    }

    // 2. Whole objects: the top of each destroyed subtree is unlinked, then handlers run.
    std::vector<GameObject*> tops;
    for (auto& o : objects_) {
        if (!o->destroyRequested_) continue;
        Transform* p = o->transform_.parent();
        // A marked object under a marked parent goes with that parent. Destroying a child and then
        // its parent therefore yields one top, and the handlers run once for the subtree.
        if (!p || !p->gameObject().destroyRequested_) tops.push_back(o.get());
    }
    for (GameObject* top : tops) {
        std::vector<GameObject*> subtree;
        CollectSubtree(top, subtree);
        // As in the destructor, the whole subtree is disabled before the first RunDestroy.
        for (GameObject* o : subtree)
            for (auto& c : o->components_) c->RunDisable();
        for (GameObject* o : subtree) {
            for (auto& c : o->components_) c->RunDestroy();
            o->destroyProcessed_ = true;
        }
        if (Transform* p = top->transform_.parent()) {
            auto& sib = p->children_;
            sib.erase(std::remove(sib.begin(), sib.end(), &top->transform_), sib.end());
            top->transform_.parent_ = nullptr;
            GameObject::HierarchyChanged();
        } else {
            RemoveRoot(top);
        }
    }
    // Handlers above may have requested more destruction; those wait for the next flush.
    std::erase_if(components_, [](Component* c) { return c->destroyRequested_; });
    size_t removed = 0;
    std::erase_if(objects_, [&](const std::unique_ptr<GameObject>& o) {
        // Only objects that went through the handlers above; later requests wait.
        if (!o->destroyProcessed_) return false;
        ++removed;
        return true;
    });
    return removed;
}

// Leaves an object that has a parent where it is. The root joins the target's root list last, when
// its whole subtree is already owned there.
void Scene::MoveRootTo(GameObject* root, Scene& target) {
    if (root->transform_.parent()) return;
    RemoveRoot(root);
    MoveSubtreeTo(root, target);
    target.roots_.push_back(root);
}

void Scene::MoveSubtreeTo(GameObject* top, Scene& target) {
    std::vector<GameObject*> subtree;
    CollectSubtree(top, subtree);
    for (GameObject* o : subtree) {
        auto it =
            std::find_if(objects_.begin(), objects_.end(), [&](auto& p) { return p.get() == o; });
        if (it == objects_.end()) continue;
        // Only the owning pointer moves. The object keeps its address and its id, so existing
        // pointers and Refs to it stay good.
        target.objects_.push_back(std::move(*it));
        objects_.erase(it);
        o->scene_ = &target;
        for (auto& c : o->components_) {
            std::erase(components_, c.get());
            target.components_.push_back(c.get());
        }
        // The flush of the old scene no longer sees this object, and the target's flush returns
        // early on a count of zero, so the request has to travel along.
        if (o->destroyRequested_) target.pendingDestroy_++;
    }
}

}  // namespace ef
