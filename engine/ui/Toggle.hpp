#pragma once
// Toggle: an on/off switch flipped by a click. Its graphic (a check mark) is enabled while on.
// In a ToggleGroup at most one member is on: turning one on turns the others off, and unless
// the group allows switching off, clicking the member that is on keeps it on.
// onValueChanged runs with the new value whenever it changes (not for SetIsOnWithoutNotify).
#include "engine/ui/PointerEvents.hpp"
#include "engine/ui/Selectable.hpp"
#include "engine/ui/ToggleGroup.hpp"
#include "engine/ui/UiEvent.hpp"

namespace ef::ui {

class Toggle final : public Selectable, public IPointerClickHandler {
    EF_COMPONENT(Toggle)
  public:
    Ref<Graphic> graphic;
    UiEvent<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    ToggleGroup* group() const;
    void SetGroup(ToggleGroup* group);

    void Start() override { UpdateGraphic(); }
    void OnEnable() override;
    void OnDisable() override;
    void OnPointerClick(const PointerEventData& e) override;

  private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    void UpdateGraphic();

    bool isOn_ = false;
    Ref<ToggleGroup> group_;
};

}  // namespace ef::ui
