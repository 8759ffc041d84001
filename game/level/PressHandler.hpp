#pragma once
// PressHandler: a button that acts on touch-down rather than on release (OnPress listeners).
#include "engine/scene/Component.hpp"
#include "engine/ui/PointerEvents.hpp"
#include "engine/ui/UiEvent.hpp"

namespace ef::game {

class PressHandler final : public ef::Component, public ef::ui::IPointerDownHandler {
    EF_COMPONENT(PressHandler)
  public:
    ef::ui::UiEvent<> OnPress;

    void OnPointerDown(const ef::ui::PointerEventData&) override { OnPress.Invoke(); }
};

}  // namespace ef::game
