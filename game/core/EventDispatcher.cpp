/*
 * Keeps the listeners of each event in a shared map and calls them synchronously from PostEvent.
 * Because a listener can register, remove, clear or post while a post is running, the loop holds
 * no iterator across a call: it looks the event up again and works on a copy of the entry. An
 * event whose last listener goes loses its map entry, which HasListeners relies on.
 */
#include "game/core/EventDispatcher.hpp"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/Log.hpp"

namespace ef::game {
namespace {

// Tries the index that was just called before searching. With equal entries at 0 and 2 and a
// failure at 2, a plain search would drop the one at 0 and shift the rest under the loop.
void EraseOne(std::vector<EventListener>& list, size_t preferred, const EventListener& l) {
    if (preferred < list.size() && list[preferred] == l) {
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(preferred));
        return;
    }
    auto it = std::find(list.begin(), list.end(), l);
    if (it != list.end()) list.erase(it);
}

}  // namespace

// Built on first use, so it is ready even for a registration made during static initialisation.
std::map<EventID, std::vector<EventListener>>& EventDispatcher::Registry() {
    static std::map<EventID, std::vector<EventListener>> registry;
    return registry;
}

void EventDispatcher::RegisterListener(EventID eventID, EventListener callback) {
    assert(callback.callback && "an event listener needs a callable");
    Registry()[eventID].push_back(std::move(callback));
}

void EventDispatcher::RemoveListener(EventID eventID, const EventListener& callback) {
    auto& reg = Registry();
    auto it = reg.find(eventID);
    if (it == reg.end()) {
        log::Warningf("RemoveListener, event : {}, no listener found", EventIDName(eventID));
        return;
    }
    auto& list = it->second;
    auto found = std::find(list.begin(), list.end(), callback);
    if (found == list.end()) return;
    list.erase(found);
    if (list.empty()) reg.erase(it);
}

void EventDispatcher::PostEvent(EventID eventID, ef::Component* sender, const std::any& param) {
    auto& reg = Registry();
    auto it = reg.find(eventID);
    if (it == reg.end()) {
        log::Warningf("PostEvent, event : {}, no listener for this event", EventIDName(eventID));
        return;
    }
    // The length is taken once: listeners added during this post wait for the next one.
    int n = static_cast<int>(it->second.size());
    // Finding the event again is not enough to detect a clear: a listener may clear the registry
    // and then register anew under the same event. The counter tells that new list from the old
    // one.
    const uint64_t clearsAtStart = clearCount_;
    for (int i = 0; i < n; ++i) {
        // Listeners may have changed the registry; look again every time, and stop when the
        // list this post walks is gone (emptied, or cleared by a scene load).
        it = reg.find(eventID);
        if (it == reg.end() || clearCount_ != clearsAtStart) return;
        // Removals made by listeners can leave the list shorter than n.
        if (i >= static_cast<int>(it->second.size())) return;
        // A copy: the call may remove this very entry.
        const EventListener listener = it->second[static_cast<size_t>(i)];

        std::string error;
        bool failed = false;
        // Only engine objects carry an id to check. Other targets must remove their listeners
        // before they are destroyed.
        if (listener.targetObject && !ef::Object::Find(listener.targetObject)) {
            failed = true;
            error = "the listener's target has been destroyed";
        } else {
            try {
                listener.callback(sender, param);
            } catch (const std::exception& e) {
                failed = true;
                error = e.what();
            } catch (...) {
                failed = true;
                error = "unknown error";
            }
        }
        if (!failed) continue;

        log::Warningf("Error when PostEvent : {}, message : {}", EventIDName(eventID), error);
        // The listener may have changed the registry before it threw, so the earlier iterator may
        // be invalid.
        it = reg.find(eventID);
        if (it == reg.end() || clearCount_ != clearsAtStart) return;
        EraseOne(it->second, static_cast<size_t>(i), listener);
        if (it->second.empty()) {
            reg.erase(it);
            return;
        }
        // The next entry has moved into this slot. With three listeners and a failure at i = 1, n
        // becomes 2 and i returns to 1 after the increment, reaching the former third one.
        --n;
        --i;
    }
}

void EventDispatcher::ClearAllListener() {
    Registry().clear();
    ++clearCount_;
}

bool EventDispatcher::HasListeners(EventID eventID) {
    return Registry().count(eventID) != 0;
}

int EventDispatcher::ListenerCount(EventID eventID) {
    auto& reg = Registry();
    auto it = reg.find(eventID);
    return it == reg.end() ? 0 : static_cast<int>(it->second.size());
}

}  // namespace ef::game
