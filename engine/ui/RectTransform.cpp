/*
 * Creates elements, computes a rectangle from anchors, pivot and offsets, and offers shortcuts for
 * common placements. Stretch and Place change only the input fields; the computed rectangles
 * follow at the next layout.
 */
#include "engine/ui/RectTransform.hpp"

#include "engine/scene/Fields.hpp"
#include "engine/ui/Canvas.hpp"

namespace ef::ui {

RectTransform* RectTransform::Create(std::string name, Transform* parent) {
    GameObject* go = GameObject::Create(std::move(name), parent);
    return go->AddComponent<RectTransform>();
}

// Example: anchors 0..1 in a 200 by 100 parent at the origin, centred pivot, position (10, 0) and
// sizeDelta (-20, -20) give size 180 by 80, the pivot at (110, 50) and the result {20, 10, 180,
// 80}.
Rect RectTransform::ComputeRect(Rect parent, Vec2 aMin, Vec2 aMax, Vec2 pivot, Vec2 position,
                                Vec2 sizeDelta) {
    const Vec2 lo{parent.x + parent.width * aMin.x, parent.y + parent.height * aMin.y};
    const Vec2 hi{parent.x + parent.width * aMax.x, parent.y + parent.height * aMax.y};
    const Vec2 size = (hi - lo) + sizeDelta;
    const Vec2 pivotAt{lo.x + (hi.x - lo.x) * pivot.x + position.x,
                       lo.y + (hi.y - lo.y) * pivot.y + position.y};
    return {pivotAt.x - size.x * pivot.x, pivotAt.y - size.y * pivot.y, size.x, size.y};
}

void RectTransform::Stretch() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    anchoredPosition = {};
    sizeDelta = {};
}

void RectTransform::Place(Vec2 anchor, Vec2 size, Vec2 position, Vec2 pivotAt) {
    anchorMin = anchorMax = anchor;
    sizeDelta = size;
    anchoredPosition = position;
    pivot = pivotAt;
}

Vec2 RectTransform::pivotPixel() const {
    // pivot.y counts up from the bottom while pixel y grows down, hence 1 - pivot.y.
    return {pixelRect_.x + pixelRect_.width * pivot.x,
            pixelRect_.y + pixelRect_.height * (1 - pivot.y)};
}

Canvas* RectTransform::canvas() const {
    return canvas_.Get();
}

void RectTransform::VisitFields(FieldVisitor& v) {
    v.Field("anchorMin", anchorMin);
    v.Field("anchorMax", anchorMax);
    v.Field("pivot", pivot);
    v.Field("anchoredPosition", anchoredPosition);
    v.Field("sizeDelta", sizeDelta);
}

}  // namespace ef::ui
