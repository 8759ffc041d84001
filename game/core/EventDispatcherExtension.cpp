/*
 * Forwards to EventDispatcher with the arguments reordered. Registration and removal ignore the
 * component, so the listener's own target and method or tag decide which entry matches.
 */
#include "game/core/EventDispatcherExtension.hpp"

namespace ef::game {

void RegisterListener(ef::Component*, EventID eventID, EventListener callback) {
    EventDispatcher::RegisterListener(eventID, std::move(callback));
}

void RemoveListener(ef::Component*, EventID eventID, const EventListener& callback) {
    EventDispatcher::RemoveListener(eventID, callback);
}

void PostEvent(ef::Component* sender, EventID eventID, const std::any& param) {
    EventDispatcher::PostEvent(eventID, sender, param);
}

// Listeners receive an any without a value, so they must not cast it unchecked.
void PostEvent(ef::Component* sender, EventID eventID) {
    EventDispatcher::PostEvent(eventID, sender, std::any{});
}

}  // namespace ef::game
