#pragma once
// Selectable: the base of the elements a player presses (Button, Toggle, Slider, Dropdown).
// It is interactable when its flag is set, it is enabled and every CanvasGroup above allows it;
// a non-interactable element still catches the pointer (nothing beneath it reacts) but does
// nothing. It tints its target graphic: pressedColor while a pointer holds it, disabledColor
// while not interactable, normalColor otherwise.
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/scene/Component.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/PointerEvents.hpp"

namespace ef::ui {

class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
  public:
    bool interactable = true;
    Ref<Graphic> targetGraphic;  // default: the first graphic on this object
    Color normalColor = Color::White();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    bool IsInteractable() const;
    bool isPressed() const { return !pressedBy_.empty(); }

    void Awake() override;
    void LateUpdate() override { ApplyTint(); }
    void OnDisable() override;
    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
    void VisitFields(FieldVisitor& v) override;

  protected:
    void ApplyTint();

  private:
    std::vector<int> pressedBy_;  // pointer ids
};

}  // namespace ef::ui
