/*
 * Holds an axis at 1 and tints the object's graphic between Press and Rest.
 */
#include "engine/ui/JumpButton.hpp"

#include "engine/scene/Fields.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/ui/Graphic.hpp"

namespace ef::ui {

void JumpButton::Press(Vec2) {
    Feed(axis, 1);
    if (Graphic* g = gameObject().GetComponent<Graphic>()) g->tint = pressedTint;
}

void JumpButton::Rest() {
    // Goes to white, whatever tint the graphic had before the press.
    if (Graphic* g = gameObject().GetComponent<Graphic>()) g->tint = Color::White();
}

void JumpButton::VisitFields(FieldVisitor& v) {
    v.Field("axis", axis);
    v.Field("pressedTint", pressedTint);
}

}  // namespace ef::ui
