/*
 * Turns pointer events into the Press, Move and Rest hooks for one holding pointer, with
 * pointerId_ updated before Press and Rest so that pressed() already gives the new state inside
 * them.
 */
#include "engine/ui/OnScreenControl.hpp"

#include <algorithm>

#include "engine/input/Input.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/ui/RectTransform.hpp"

namespace ef::ui {

void OnScreenControl::ResetAll() {
    // Loops over a copy, because a Rest() that disables a control would erase it from all_ during
    // the loop.
    for (OnScreenControl* c : std::vector<OnScreenControl*>(all_)) c->Release();
}

void OnScreenControl::Release() {
    Input::ClearAxisSource(this);
    if (!pressed()) return;
    pointerId_ = kNoPointer;
    Rest();
}

void OnScreenControl::OnEnable() {
    // The search keeps a control from being listed twice.
    if (std::find(all_.begin(), all_.end(), this) == all_.end()) all_.push_back(this);
}

void OnScreenControl::OnDisable() {
    Release();
    std::erase(all_, this);
}

void OnScreenControl::OnPointerDown(const PointerEventData& e) {
    if (pressed()) return;
    pointerId_ = e.pointerId;
    Press(e.position);
}

void OnScreenControl::OnDrag(const PointerEventData& e) {
    if (pressed() && e.pointerId == pointerId_) Move(e.position);
}

void OnScreenControl::OnPointerUp(const PointerEventData& e) {
    if (pressed() && e.pointerId == pointerId_) Release();
}

void OnScreenControl::Feed(std::string_view axis, float value) {
    if (!axis.empty()) Input::SetAxisSource(this, axis, value);
}

Canvas* OnScreenControl::OwnCanvas() const {
    const RectTransform* rt = gameObject().GetComponent<RectTransform>();
    return rt ? rt->canvas() : nullptr;
}

}  // namespace ef::ui
