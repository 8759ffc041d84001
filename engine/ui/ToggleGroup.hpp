#pragma once
// ToggleGroup: keeps at most one of its toggles on (tabs, exclusive options).
#include <vector>

#include "engine/scene/Component.hpp"

namespace ef::ui {

class Toggle;

class ToggleGroup final : public Component {
    EF_COMPONENT(ToggleGroup)
  public:
    bool allowSwitchOff = false;

    // The first member that is on, or nullptr.
    Toggle* ActiveToggle() const;
    const std::vector<Toggle*>& toggles() const { return toggles_; }

  private:
    friend class Toggle;
    void Register(Toggle* t);
    void Unregister(Toggle* t);
    void TurnOthersOff(Toggle* on);
    bool AnyOtherOn(const Toggle* t) const;

    std::vector<Toggle*> toggles_;  // enabled members; each unregisters when disabled
};

}  // namespace ef::ui
