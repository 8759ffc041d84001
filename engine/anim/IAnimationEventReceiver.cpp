/*
 * Delivers one clip event to the receivers among an object's components and reports whether at
 * least one was called.
 */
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
        // Looked up again by id, since an earlier handler may have destroyed or disabled this
        // component after the snapshot was taken.
        auto* c = dynamic_cast<Component*>(Object::Find(id));
        auto* receiver = dynamic_cast<IAnimationEventReceiver*>(c);
        if (!receiver || c->IsDestroyRequested() || !c->isActiveAndEnabled()) continue;
        any = true;
        receiver->OnAnimationEvent(name);
    }
    return any;
}

}  // namespace ef
