#pragma once
// CanvasGroup: fades and locks a whole subtree of the interface. Alpha multiplies into every
// graphic below; interactable false makes every selectable below ignore the pointer;
// blocksRaycasts false lets the pointer pass through the subtree to what lies beneath.
// Nested groups multiply (alpha) and combine (both flags must be true all the way up).
#include "engine/scene/Component.hpp"
#include "engine/scene/Fields.hpp"

namespace ef::ui {

class CanvasGroup final : public Component {
    EF_COMPONENT(CanvasGroup)
  public:
    float alpha = 1;  // 0..1
    bool interactable = true;
    bool blocksRaycasts = true;

    void VisitFields(FieldVisitor& v) override {
        v.Field("alpha", alpha);
        v.Field("interactable", interactable);
        v.Field("blocksRaycasts", blocksRaycasts);
    }
};

}  // namespace ef::ui
