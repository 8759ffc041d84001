#include "engine/anim/IAnimationEventReceiver.hpp"

#include "engine/scene/GameObject.hpp"

namespace ef {

bool IAnimationEventReceiver::Dispatch(GameObject& object, std::string_view name) {
    // A handler may add or remove components; walk a snapshot of ids.
    std::vector<ObjectId> ids;
    for (const auto& c : object.components())
        if (dynamic_cast<IAnimationEventReceiver*>(c.get())) ids.push_back(c->Id());
    bool any = false;
    for (ObjectId id : ids) {
        auto* c = dynamic_cast<Component*>(Object::Find(id));
        if (!c || c->IsDestroyRequested() || !c->isActiveAndEnabled()) continue;
        any = true;
        dynamic_cast<IAnimationEventReceiver*>(c)->OnAnimationEvent(name);
    }
    return any;
}

}  // namespace ef
