#pragma once
// The event bus: one process-wide registry from EventID to an ordered list of listeners.
//
// A listener is a callback (sender, param) plus an identity, so that a component can remove
// exactly what it registered: MakeListener(this, &Class::Method) builds both, and two
// listeners are equal when they name the same target and the same method (the callable itself
// is not compared). The same listener may be registered more than once; each registration
// counts and each removal takes away the first one.
//
// Posting calls the listeners at once, in registration order. A listener that throws is
// logged and dropped for good; the others of the post still run. A listener whose target is an
// engine object that has since been destroyed (possible after a load without the fade, which
// keeps the registry) is treated the same way instead of being called on freed memory.
// Main thread only; listeners may post, register and remove from inside a post.
#include <any>
#include <array>
#include <cassert>
#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/scene/Component.hpp"
#include "game/core/EventID.hpp"

namespace ef::game {

// `param` is empty for the events that carry nothing; BannerShowing and SetSound carry a bool.
using EventCallback = std::function<void(ef::Component* sender, const std::any& param)>;

struct EventListener {
    // Identity: the target object and a key naming the method (or a caller-chosen tag).
    const void* target = nullptr;
    const std::type_info* methodType = nullptr;
    std::array<unsigned char, 2 * sizeof(void*)> methodBytes{};
    std::uintptr_t tag = 0;
    // Set when the target is an engine object; a call after it is gone counts as a failure.
    ef::ObjectId targetObject;
    EventCallback callback;

    bool operator==(const EventListener& o) const {
        const bool sameType = methodType == o.methodType ||
                              (methodType && o.methodType && *methodType == *o.methodType);
        return target == o.target && sameType && methodBytes == o.methodBytes && tag == o.tag;
    }
};

namespace detail {

template <typename T>
void BindTarget(EventListener& l, T* target) {
    l.target = target;
    if constexpr (std::is_base_of_v<ef::Object, T>) {
        if (target) l.targetObject = target->Id();
    }
}

template <typename M>
void BindMethod(EventListener& l, M method) {
    static_assert(sizeof(M) <= sizeof(l.methodBytes), "member pointer larger than expected");
    l.methodType = &typeid(M);
    std::memcpy(l.methodBytes.data(), &method, sizeof(M));
}

}  // namespace detail

// Listener for a method taking (sender, param).
template <typename T, typename C>
EventListener MakeListener(T* target, void (C::*method)(ef::Component*, const std::any&)) {
    static_assert(std::is_base_of_v<C, T>, "the method must belong to the target's class");
    EventListener l;
    detail::BindTarget(l, target);
    detail::BindMethod(l, method);
    l.callback = [target, method](ef::Component* sender, const std::any& param) {
        (target->*method)(sender, param);
    };
    return l;
}

// Listener for a method taking the param only.
template <typename T, typename C>
EventListener MakeListener(T* target, void (C::*method)(const std::any&)) {
    static_assert(std::is_base_of_v<C, T>, "the method must belong to the target's class");
    EventListener l;
    detail::BindTarget(l, target);
    detail::BindMethod(l, method);
    l.callback = [target, method](ef::Component*, const std::any& param) {
        (target->*method)(param);
    };
    return l;
}

// Listener for a method taking nothing (most events carry nothing).
template <typename T, typename C>
EventListener MakeListener(T* target, void (C::*method)()) {
    static_assert(std::is_base_of_v<C, T>, "the method must belong to the target's class");
    EventListener l;
    detail::BindTarget(l, target);
    detail::BindMethod(l, method);
    l.callback = [target, method](ef::Component*, const std::any&) { (target->*method)(); };
    return l;
}

// Listener for any callable; its identity is (target, tag). Register and remove with the same
// pair. A target that is an engine object is guarded like a method listener's.
template <typename T>
EventListener MakeListener(T* target, std::uintptr_t tag, EventCallback callback) {
    EventListener l;
    detail::BindTarget(l, target);
    l.tag = tag;
    l.callback = std::move(callback);
    return l;
}

class EventDispatcher {
  public:
    // Appends; a listener already in the list is appended again.
    static void RegisterListener(EventID eventID, EventListener callback);
    // Removes the first equal entry; the event's entry goes when its list becomes empty.
    static void RemoveListener(EventID eventID, const EventListener& callback);
    static void PostEvent(EventID eventID, ef::Component* sender, const std::any& param = {});
    static void ClearAllListener();

    // Whether the event has an entry (at least one listener).
    static bool HasListeners(EventID eventID);
    static int ListenerCount(EventID eventID);

  private:
    static std::map<EventID, std::vector<EventListener>>& Registry();
    static inline uint64_t clearCount_ = 0;
};

}  // namespace ef::game
