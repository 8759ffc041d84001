/*
 * Turns a finger's pixel position into -1, 0 or 1, feeds that to the axis and tints the button
 * being held. Press and Move share one path through DirectionAt, while Rest only clears the
 * direction and the tints.
 */
#include "engine/ui/DirectionPad.hpp"

#include "engine/scene/Fields.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/RectTransform.hpp"

namespace ef::ui {
namespace {

float CentreX(const Rect& r) {
    return r.x + r.width * 0.5f;
}

void Tint(RectTransform* button, Color c) {
    if (!button) return;
    if (Graphic* g = button->gameObject().GetComponent<Graphic>()) g->tint = c;
}

}  // namespace

int DirectionPad::DirectionAt(Vec2 px) const {
    const RectTransform* left = leftButton.Get();
    const RectTransform* right = rightButton.Get();
    const bool hasLeft = left && left->laidOut() && left->gameObject().activeInHierarchy();
    const bool hasRight = right && right->laidOut() && right->gameObject().activeInHierarchy();
    if (hasLeft && left->pixelRect().Contains(px)) return -1;
    if (hasRight && right->pixelRect().Contains(px)) return 1;
    if (hasLeft && hasRight) {
        // With button centres at x = 100 and 300 the border is 200: 199 gives left, 200 gives
        // right.
        const float mid = (CentreX(left->pixelRect()) + CentreX(right->pixelRect())) * 0.5f;
        return px.x < mid ? -1 : 1;
    }
    // With just one usable button, every point counts as that button's side; with none the result
    // is 0.
    return hasLeft ? -1 : hasRight ? 1 : 0;
}

void DirectionPad::Move(Vec2 px) {
    const int d = DirectionAt(px);
    Feed(axis, static_cast<float>(d));
    // The axis is fed on every move, but the tints are rewritten only when the direction changes.
    if (d != direction_) Show(d);
}

void DirectionPad::Rest() {
    Show(0);
}

void DirectionPad::Show(int d) {
    direction_ = d;
    Tint(leftButton.Get(), d < 0 ? pressedTint : Color::White());
    Tint(rightButton.Get(), d > 0 ? pressedTint : Color::White());
}

void DirectionPad::VisitFields(FieldVisitor& v) {
    v.Field("leftButton", leftButton);
    v.Field("rightButton", rightButton);
    v.Field("axis", axis);
    v.Field("pressedTint", pressedTint);
}

}  // namespace ef::ui
