#pragma once
// EventDispatcherExtension: the bus called from a component with itself as the sender.
//   RegisterListener(this, EventID::Victory, MakeListener(this,
//   &GamePlayCanvasController::OnVictory)); PostEvent(this, EventID::Victory);
// The sender is not recorded on registration or removal; it is only passed to the listeners of
// a post.
#include <any>

#include "game/core/EventDispatcher.hpp"

namespace ef::game {

void RegisterListener(ef::Component* sender, EventID eventID, EventListener callback);
void RemoveListener(ef::Component* sender, EventID eventID, const EventListener& callback);
void PostEvent(ef::Component* sender, EventID eventID, const std::any& param);
// Posts with no param.
void PostEvent(ef::Component* sender, EventID eventID);

}  // namespace ef::game
