#pragma once
// SceneSingleton<T>: base of the manager components that have one live instance, reached from
// anywhere with T::Instance().
//
//   class UIManager : public SceneSingleton<UIManager> { EF_COMPONENT(UIManager) ... };
//
// Instance() answers the cached instance; failing that, the first T found in the loaded scenes
// (inactive ones included); failing that, it writes the error line "<T>is nothing" and creates
// an empty object named T carrying a fresh T. The cache is a Ref, so it reads empty once the
// instance is destroyed (with its scene, usually) and the next access finds the next one.
// Nothing here keeps an instance across scene loads.
//
// Awake() runs CheckInstance(): a second T destroys itself. A derived class that overrides
// Awake must call SceneSingleton<T>::Awake() first and stop when CheckInstance() was false.
#include <string>

#include "engine/core/Log.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/SceneManager.hpp"

namespace ef::game {

template <typename T>
class SceneSingleton : public ef::Component {
  public:
    // The live T; nullptr only when no scene is loaded to create one in.
    static T* Instance() {
        if (T* cached = Cached()) return cached;
        ef::SceneManager* sm = ef::SceneManager::Instance();
        if (!sm) return nullptr;
        if (T* found = sm->FindObjectOfType<T>(true)) {
            instance_ = ef::RefBase(found->Id());
            return found;
        }
        ef::log::Error(std::string(T::StaticTypeName()) + "is nothing");
        ef::GameObject* go = ef::GameObject::Create(T::StaticTypeName());
        if (!go) return nullptr;
        T* created = go->AddComponent<T>();
        instance_ = ef::RefBase(created->Id());
        return created;
    }

    // Whether a T is live right now, without finding or creating one.
    static bool HasInstance() { return Cached() != nullptr; }
    // The T that has woken up as the instance, or nullptr; never finds or creates one. For the
    // callers that must do nothing (or their own fallback) in a scene without a T.
    static T* Live() { return Cached(); }
    // The instance, else the first T of the loaded scenes (inactive ones included), else
    // nullptr; never creates one.
    static T* Existing() {
        if (T* cached = Cached()) return cached;
        ef::SceneManager* sm = ef::SceneManager::Instance();
        return sm ? sm->FindObjectOfType<T>(true) : nullptr;
    }

    // True when this object is the instance; otherwise destroys this component.
    bool CheckInstance() {
        if (Instance() == static_cast<T*>(this)) return true;
        ef::GameObject::Destroy(this);
        return false;
    }

    void Awake() override { CheckInstance(); }

  protected:
    SceneSingleton() = default;

  private:
    static T* Cached() {
        ef::Object* o = instance_.GetObject();
        if (!o || o->IsDestroyRequested()) return nullptr;
        return dynamic_cast<T*>(o);
    }

    static inline ef::RefBase instance_;
};

}  // namespace ef::game
