/*
 * Turns the holding finger's position into a knob offset and two axis values. Press fixes centre_
 * and then runs Move, so the first touch already gives a value; later moves measure from that same
 * centre_, and Rest undoes what Press and Move changed on screen.
 */
#include "engine/ui/Joystick.hpp"

#include "engine/scene/Fields.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"

namespace ef::ui {

RectTransform* Joystick::Background() const {
    if (RectTransform* b = background.Get()) return b;
    return gameObject().GetComponent<RectTransform>();
}

float Joystick::Radius() const {
    if (knobRadius > 0) return knobRadius;
    const RectTransform* bg = Background();
    const float r = bg ? bg->rect().width * 0.5f : 0.0f;
    // The result stays above zero because Move divides by it.
    return r > 0 ? r : 1.0f;
}

void Joystick::Press(Vec2 px) {
    const Canvas* canvas = OwnCanvas();
    RectTransform* bg = Background();
    if (!canvas || !bg) return;
    const Vec2 at = canvas->ScreenToCanvas(px);
    const Rect r = bg->rect();
    centre_ = {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    if (mode == Mode::Floating && bg != gameObject().GetComponent<RectTransform>()) {
        restPosition_ = bg->anchoredPosition;
        bg->anchoredPosition += at - centre_;
        // rect() still describes the last layout, so the shifted centre is stored by hand.
        centre_ = at;
        moved_ = true;
    }
    Move(px);
}

void Joystick::Move(Vec2 px) {
    const Canvas* canvas = OwnCanvas();
    if (!canvas) return;
    const float radius = Radius();
    Vec2 offset = canvas->ScreenToCanvas(px) - centre_;
    if (offset.Length() > radius) offset = offset.Normalized() * radius;
    if (RectTransform* k = knob.Get()) k->anchoredPosition = offset;

    const Vec2 raw = offset / radius;
    const float magnitude = raw.Length();
    const float dz = Clamp01(deadZone);
    // With a dead zone of 0.1, a magnitude of 0.55 gives (0.55 - 0.1) / 0.9 = 0.5; the dz >= 1
    // test keeps the divisor from reaching zero.
    value_ = magnitude <= dz || dz >= 1 ? Vec2{} : raw.Normalized() * ((magnitude - dz) / (1 - dz));
    Feed(horizontalAxis, value_.x);
    Feed(verticalAxis, value_.y);
}

void Joystick::Rest() {
    value_ = {};
    if (RectTransform* k = knob.Get()) k->anchoredPosition = {};
    // Without this test a stick that never floated would be sent to an unset restPosition_.
    if (moved_)
        if (RectTransform* bg = Background()) bg->anchoredPosition = restPosition_;
    moved_ = false;
}

void Joystick::VisitFields(FieldVisitor& v) {
    v.Field("mode", mode);
    v.Field("background", background);
    v.Field("knob", knob);
    v.Field("knobRadius", knobRadius);
    v.Field("deadZone", deadZone);
    v.Field("horizontalAxis", horizontalAxis);
    v.Field("verticalAxis", verticalAxis);
}

}  // namespace ef::ui
