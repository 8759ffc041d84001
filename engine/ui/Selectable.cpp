/*
 * Tracks which pointers hold a control and colours its target graphic to match. Pointer events and
 * disabling update pressedBy_ first and then call ApplyTint, which reads the resulting state.
 */
#include "engine/ui/Selectable.hpp"

#include <algorithm>

#include "engine/scene/Fields.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/RectTransform.hpp"

namespace ef::ui {

bool Selectable::IsInteractable() const {
    if (!interactable || !isActiveAndEnabled()) return false;
    const RectTransform* rt = gameObject().GetComponent<RectTransform>();
    // An object without a RectTransform has no canvas group result to consult and counts as
    // allowed.
    return !rt || rt->groupInteractable();
}

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = gameObject().GetComponent<Graphic>();
}

void Selectable::OnDisable() {
    pressedBy_.clear();
    ApplyTint();
}

void Selectable::OnPointerDown(const PointerEventData& e) {
    if (!IsInteractable()) return;
    // Each pointer is stored once, so a single release removes it fully even after a repeated
    // press event.
    if (std::find(pressedBy_.begin(), pressedBy_.end(), e.pointerId) == pressedBy_.end())
        pressedBy_.push_back(e.pointerId);
    ApplyTint();
}

void Selectable::OnPointerUp(const PointerEventData& e) {
    // Runs without an IsInteractable check, so a pointer released after the control was turned off
    // does not stay recorded.
    std::erase(pressedBy_, e.pointerId);
    ApplyTint();
}

void Selectable::ApplyTint() {
    Graphic* g = targetGraphic.Get();
    if (!g) return;
    // Tested first, so the disabled colour wins even while a pointer is held.
    if (!IsInteractable())
        g->tint = disabledColor;
    else
        g->tint = isPressed() ? pressedColor : normalColor;
}

void Selectable::VisitFields(FieldVisitor& v) {
    v.Field("interactable", interactable);
    v.Field("targetGraphic", targetGraphic);
    v.Field("normalColor", normalColor);
    v.Field("pressedColor", pressedColor);
    v.Field("disabledColor", disabledColor);
}

}  // namespace ef::ui
