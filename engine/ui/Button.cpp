/*
 * Forwards a pointer click to onClick if the button is interactable at that moment.
 */
#include "engine/ui/Button.hpp"

namespace ef::ui {

void Button::OnPointerClick(const PointerEventData&) {
    if (IsInteractable()) onClick.Invoke();
}

}  // namespace ef::ui
