/*
 * Turns pointer positions along the element's rectangle into a value and shows that value through
 * the anchors of the fill and the handle. A press or drag becomes a fraction of the track, then a
 * value, and ends in Set, which the public setters share and which limits, stores, displays and
 * announces it.
 */
#include "engine/ui/Slider.hpp"

#include <cmath>

#include "engine/scene/GameObject.hpp"
#include "engine/ui/RectTransform.hpp"

namespace ef::ui {

float Slider::normalizedValue() const {
    // An empty range would divide by zero. A reversed range works: from 10 to 0, the value 7.5
    // gives -2.5 / -10 = 0.25.
    if (maxValue == minValue) return 0;
    return Clamp01((value_ - minValue) / (maxValue - minValue));
}

void Slider::Set(float v, bool notify) {
    // std::clamp needs its bounds in order, and minValue may be the larger one.
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    if (v == value_) {
        // The range or direction may have changed although the value did not, so the anchors are
        // still refreshed; listeners are not called.
        UpdateVisuals();
        return;
    }
    value_ = v;
    // Value and visuals are up to date before listeners run, so a listener reads the new state and
    // may call SetValue itself.
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value_);
}

void Slider::OnPointerDown(const PointerEventData& e) {
    // The base class goes first because OnDrag relies on isPressed(), which it tracks.
    Selectable::OnPointerDown(e);
    if (!IsInteractable()) return;
    dragPointer_ = e.pointerId;
    SetFromPointer(e.position);
}

void Slider::OnDrag(const PointerEventData& e) {
    if (e.pointerId != dragPointer_ || !isPressed() || !IsInteractable()) return;
    SetFromPointer(e.position);
}

void Slider::SetFromPointer(Vec2 px) {
    const RectTransform* rt = gameObject().GetComponent<RectTransform>();
    if (!rt || !rt->laidOut()) return;
    const Rect r = rt->pixelRect();
    // On a track starting at x = 100 and 200 wide, a pointer at 150 gives 0.25 left to right and
    // 0.75 right to left. A track without length gives 0; positions beyond the ends are clamped by
    // SetNormalizedValue.
    float t = 0;
    switch (direction) {
        case Direction::LeftToRight:
            t = r.width > 0 ? (px.x - r.x) / r.width : 0;
            break;
        case Direction::RightToLeft:
            t = r.width > 0 ? 1 - (px.x - r.x) / r.width : 0;
            break;
        // Pixels grow downwards.
        case Direction::BottomToTop:
            t = r.height > 0 ? 1 - (px.y - r.y) / r.height : 0;
            break;
        case Direction::TopToBottom:
            t = r.height > 0 ? (px.y - r.y) / r.height : 0;
            break;
    }
    SetNormalizedValue(t);
}

void Slider::UpdateVisuals() {
    const float t = normalizedValue();
    const bool horizontal =
        direction == Direction::LeftToRight || direction == Direction::RightToLeft;
    // Anchors grow upwards, unlike pixels, so top to bottom is the reversed vertical case. At t =
    // 0.25 a reversed fill spans 0.75 to 1 and its handle sits at 0.75. Anchors across the
    // slider's axis are left alone.
    const bool reversed =
        direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    const int axis = horizontal ? 0 : 1;
    auto set = [axis](Vec2& v, float x) { (axis == 0 ? v.x : v.y) = x; };
    if (RectTransform* fill = fillRect.Get()) {
        set(fill->anchorMin, reversed ? 1 - t : 0);
        set(fill->anchorMax, reversed ? 1 : t);
    }
    if (RectTransform* handle = handleRect.Get()) {
        const float at = reversed ? 1 - t : t;
        set(handle->anchorMin, at);
        set(handle->anchorMax, at);
    }
}

}  // namespace ef::ui
