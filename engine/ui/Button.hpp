#pragma once
// Button: runs its onClick listeners, in the order they were added, when a press and a release
// both land on it while it is interactable. Code may also call onClick.Invoke() (the back key
// does). Runs no listener while not interactable.
#include "engine/ui/PointerEvents.hpp"
#include "engine/ui/Selectable.hpp"
#include "engine/ui/UiEvent.hpp"

namespace ef::ui {

class Button final : public Selectable, public IPointerClickHandler {
    EF_COMPONENT(Button)
  public:
    UiEvent<> onClick;

    void OnPointerClick(const PointerEventData& e) override;
};

}  // namespace ef::ui
