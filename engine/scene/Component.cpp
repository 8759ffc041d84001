/*
 * Keeps a component's lifecycle handlers paired and in order, and ties its routines to its
 * lifetime. Flags record which handlers have run, and each is set before its handler is called, so
 * a handler that re-enters these methods does not run twice. Routines go to the current scheduler
 * under a key made from the object's id, which lets one call stop them all.
 */
#include "engine/scene/Component.hpp"

#include "engine/core/Log.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/time/RoutineScheduler.hpp"

namespace ef {
namespace {

// The generation fills the upper 32 bits and the index the lower: generation 2, index 5 gives
// 0x200000005. A reused index with a new generation therefore gets a different key.
uint64_t OwnerKey(const Component& c) {
    const ObjectId id = c.Id();
    return (static_cast<uint64_t>(id.generation) << 32) | id.index;
}

// fn is taken by value so that it lives in the coroutine frame; a reference could dangle by the
// time the wait ends.
Routine CallAfterScaled(std::function<void()> fn, float seconds) {
    co_await WaitSeconds{seconds};
    fn();
}
Routine CallAfterReal(std::function<void()> fn, float seconds) {
    co_await WaitRealSeconds{seconds};
    fn();
}

}  // namespace

Component::~Component() {
    if (auto* s = RoutineScheduler::Current()) s->StopAll(OwnerKey(*this));
}

Transform& Component::transform() const {
    return gameObject_->transform();
}
const std::string& Component::name() const {
    return gameObject_->name;
}
const std::string& Component::tag() const {
    return gameObject_->tag;
}
bool Component::CompareTag(std::string_view t) const {
    return gameObject_->tag == t;
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyRequested_ && gameObject_->activeInHierarchy();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Set before the early returns below, because an enabled component may become ready to start
    // even when no OnEnable runs here.
    if (enabled) startsMaybePending_ = true;
    if (!gameObject_ || !gameObject_->activeInHierarchy() || !awoken_) return;
    // While the scene is being built only the flag changes; no handler may run before the whole
    // scene exists.
    if (gameObject_->scene() && gameObject_->scene()->isBuilding()) return;
    if (enabled) {
        if (!enableCalled_) {
            enableCalled_ = true;
            OnEnable();
        }
    } else {
        RunDisable();
    }
}

void Component::RunAwakeAndEnable() {
    startsMaybePending_ = true;
    if (!awoken_) {
        awoken_ = true;
        Awake();
    }
    // Awake may have disabled us, deactivated the object or destroyed us.
    if (enabled_ && !enableCalled_ && !destroyRequested_ && gameObject_->activeInHierarchy()) {
        enableCalled_ = true;
        OnEnable();
    }
}

void Component::RunStart() {
    if (started_) return;
    started_ = true;
    Start();
}

void Component::RunDisable() {
    // Without a matching OnEnable there is nothing to undo, so repeated calls are harmless.
    if (!enableCalled_) return;
    enableCalled_ = false;
    OnDisable();
}

// Runs once: OnDisable if it is owed, then the routines stop, then OnDestroy, which is left out
// for a component that never woke.
void Component::RunDestroy() {
    if (destroyCalled_) return;
    destroyCalled_ = true;
    RunDisable();
    StopAllRoutines();
    if (awoken_) OnDestroy();
}

RoutineHandle Component::StartRoutine(Routine routine) {
    RoutineScheduler* s = RoutineScheduler::Current();
    if (!s || !gameObject_ || !gameObject_->activeInHierarchy() || destroyRequested_) {
        log::Warningf(
            "A routine of {} on \"{}\" was not started: the object is inactive or destroyed",
            TypeName(), gameObject_ ? gameObject_->name : std::string("?"));
        return {};
    }
    return s->Start(OwnerKey(*this), std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
    if (auto* s = RoutineScheduler::Current()) s->Stop(handle);
}

void Component::StopAllRoutines() {
    if (auto* s = RoutineScheduler::Current()) s->StopAll(OwnerKey(*this));
}

RoutineHandle Component::Invoke(std::function<void()> fn, float seconds) {
    return StartRoutine(CallAfterScaled(std::move(fn), seconds));
}
RoutineHandle Component::InvokeRealtime(std::function<void()> fn, float seconds) {
    return StartRoutine(CallAfterReal(std::move(fn), seconds));
}

}  // namespace ef
