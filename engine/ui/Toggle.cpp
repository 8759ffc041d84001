/*
 * Holds the on/off state and keeps it consistent with an optional group. Clicks and both setters
 * meet in Set, which applies the group's rule, updates the graphic, turns the other members off
 * and then notifies. Membership follows the enabled state: a toggle registers when enabled and
 * unregisters when disabled.
 */
#include "engine/ui/Toggle.hpp"

#include "engine/ui/Graphic.hpp"
#include "engine/ui/ToggleGroup.hpp"

namespace ef::ui {

ToggleGroup* Toggle::group() const {
    return group_.Get();
}

void Toggle::SetGroup(ToggleGroup* g) {
    // Leaving the old group comes first, so the toggle is never listed in two groups. A disabled
    // toggle only remembers the group; OnEnable registers it later.
    if (ToggleGroup* old = group_.Get()) old->Unregister(this);
    group_ = g;
    if (g && isActiveAndEnabled()) {
        g->Register(this);
        if (isOn_) g->TurnOthersOff(this);
    }
}

void Toggle::OnEnable() {
    if (ToggleGroup* g = group_.Get()) {
        g->Register(this);
        // Another member may have been turned on while this one was disabled; the one arriving
        // wins.
        if (isOn_) g->TurnOthersOff(this);
    }
}

void Toggle::OnDisable() {
    if (ToggleGroup* g = group_.Get()) g->Unregister(this);
    Selectable::OnDisable();
}

void Toggle::SetIsOn(bool on) {
    Set(on, true);
}
void Toggle::SetIsOnWithoutNotify(bool on) {
    Set(on, false);
}

void Toggle::Set(bool on, bool notify) {
    ToggleGroup* g = group_.Get();
    if (!on && isOn_ && g && !g->allowSwitchOff && !g->AnyOtherOn(this) && isActiveAndEnabled())
        return;  // a group without switch-off keeps one member on
    if (on == isOn_) return;
    isOn_ = on;
    UpdateGraphic();
    // isOn_ is already true here, so listeners of the members being turned off see this toggle on.
    // They run before this toggle's own listeners.
    if (on && g && isActiveAndEnabled()) g->TurnOthersOff(this);
    if (notify) onValueChanged.Invoke(on);
}

void Toggle::UpdateGraphic() {
    if (Graphic* gr = graphic.Get()) gr->SetEnabled(isOn_);
}

void Toggle::OnPointerClick(const PointerEventData&) {
    if (IsInteractable()) SetIsOn(!isOn_);
}

}  // namespace ef::ui
