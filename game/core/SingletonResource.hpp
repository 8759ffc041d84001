#pragma once
// SingletonResource<T>: like SceneSingleton<T>, except that when no T is loaded it builds one
// from the resource template named `path` + T's type name (ResourceTemplates) and keeps that
// copy across scene loads. Used for the modal dialog of the services facade.
//
// A missing template (or one without a T) is logged as an error and answers nullptr: there is
// nothing sensible to create in its place.
#include <string>

#include "engine/core/Log.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/SceneManager.hpp"
#include "game/core/ResourceTemplates.hpp"

namespace ef::game {

template <typename T>
class SingletonResource : public ef::Component {
  public:
    // Resource folder prefix, e.g. "Dialogs/"; empty by default.
    static inline std::string path;

    static T* Instance() {
        if (T* cached = Cached()) return cached;
        ef::SceneManager* sm = ef::SceneManager::Instance();
        if (!sm) return nullptr;
        if (T* found = sm->FindObjectOfType<T>(true)) {
            instance_ = ef::RefBase(found->Id());
            return found;
        }
        const std::string resource = path + T::StaticTypeName();
        ef::Scene* scene = sm->activeScene() ? sm->activeScene() : &sm->persistentScene();
        ef::GameObject* copy = ResourceTemplates::Instantiate(resource, *scene);
        if (!copy) {
            ef::log::Errorf("No resource template \"{}\"; register it with ResourceTemplates",
                            resource);
            return nullptr;
        }
        T* t = copy->GetComponentInChildren<T>(true);
        if (!t) {
            ef::log::Errorf("The resource template \"{}\" has no {}", resource,
                            T::StaticTypeName());
            ef::GameObject::Destroy(copy);
            return nullptr;
        }
        instance_ = ef::RefBase(t->Id());
        ef::GameObject::DontDestroyOnLoad(&copy->transform().root()->gameObject());
        return t;
    }

    static bool HasInstance() { return Cached() != nullptr; }

    bool CheckInstance() {
        if (Instance() == static_cast<T*>(this)) return true;
        ef::GameObject::Destroy(this);
        return false;
    }

    void Awake() override { CheckInstance(); }

  protected:
    SingletonResource() = default;

  private:
    static T* Cached() {
        ef::Object* o = instance_.GetObject();
        if (!o || o->IsDestroyRequested()) return nullptr;
        return dynamic_cast<T*>(o);
    }

    static inline ef::RefBase instance_;
};

}  // namespace ef::game
