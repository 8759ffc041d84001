/*
 * Keeps the list of enabled members and switches the others off when one turns on. Toggle makes
 * these calls; the group itself never decides which member is on.
 */
#include "engine/ui/ToggleGroup.hpp"

#include <algorithm>

#include "engine/ui/Toggle.hpp"

namespace ef::ui {

Toggle* ToggleGroup::ActiveToggle() const {
    for (Toggle* t : toggles_)
        if (t->isOn()) return t;
    return nullptr;
}

void ToggleGroup::Register(Toggle* t) {
    // SetGroup and OnEnable can both register the same toggle, so duplicates are dropped.
    if (std::find(toggles_.begin(), toggles_.end(), t) == toggles_.end()) toggles_.push_back(t);
}

void ToggleGroup::Unregister(Toggle* t) {
    std::erase(toggles_, t);
}

bool ToggleGroup::AnyOtherOn(const Toggle* t) const {
    return std::any_of(toggles_.begin(), toggles_.end(),
                       [&](const Toggle* o) { return o != t && o->isOn(); });
}

void ToggleGroup::TurnOthersOff(Toggle* on) {
    // Iterates over a copy because a listener may enable, disable or regroup toggles, which
    // changes toggles_.
    for (Toggle* t : std::vector<Toggle*>(toggles_))
        if (t != on && t->isOn()) {
            // Writes the state directly instead of going through Set, so the group's rule is not
            // applied again. The listeners of each member turned off are called even if the change
            // began with SetIsOnWithoutNotify.
            t->isOn_ = false;
            t->UpdateGraphic();
            t->onValueChanged.Invoke(false);
        }
}

}  // namespace ef::ui
