/*
 * Keeps one process-wide list of object ids and walks it each frame, looking each id up afresh to
 * find the animated component to advance. Ids whose object no longer exists are dropped during the
 * walk.
 */
#include "engine/anim/AnimationSystem.hpp"

#include <algorithm>

#include "engine/anim/Animator.hpp"
#include "engine/anim/ClipPlayer.hpp"

namespace ef {
namespace {

std::vector<ObjectId>& Roll() {
    static std::vector<ObjectId> roll;
    return roll;
}

}  // namespace

void AnimationSystem::Track(ObjectId id) {
    auto& roll = Roll();
    // Enabling twice leaves one entry, so a component is not advanced twice a frame.
    if (std::find(roll.begin(), roll.end(), id) == roll.end()) roll.push_back(id);
}

void AnimationSystem::Untrack(ObjectId id) {
    std::erase(Roll(), id);
}

size_t AnimationSystem::TrackedCount() {
    return Roll().size();
}

void AnimationSystem::LateFrame(float dt, float unscaledDt) {
    // Handlers may enable or disable animated components; walk a copy.
    const std::vector<ObjectId> roll = Roll();
    for (ObjectId id : roll) {
        Object* o = Object::Find(id);
        if (!o) {
            Untrack(id);
            continue;
        }
        auto* c = dynamic_cast<Component*>(o);
        // A handler run earlier in this walk may have disabled it after the copy was made.
        if (!c || !c->isActiveAndEnabled()) continue;
        if (auto* a = dynamic_cast<Animator*>(o))
            a->Advance(a->updateMode == AnimatorUpdateMode::UnscaledTime ? unscaledDt : dt);
        else if (auto* p = dynamic_cast<ClipPlayer*>(o))
            p->Advance(p->updateMode == AnimatorUpdateMode::UnscaledTime ? unscaledDt : dt);
    }
}

}  // namespace ef
