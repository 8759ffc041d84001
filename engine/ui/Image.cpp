/*
 * Turns the image's colour, fill settings and element geometry into at most one painter call per
 * Paint, skipping the call when nothing would show.
 */
#include "engine/ui/Image.hpp"

#include "engine/scene/Fields.hpp"
#include "engine/ui/RectTransform.hpp"

namespace ef::ui {

void Image::Paint(UiPainter& painter, const RectTransform& rt) {
    const Color c = DrawColor(rt);
    const float amount = Clamp01(fillAmount);
    const bool filled = type == Type::Filled && fillMethod != FillMethod::None;
    if (c.a <= 0 || (filled && amount <= 0)) return;
    // DrawRect receives neither fill options nor a rotation, so a filled or rotated image goes
    // through DrawSprite even when its sprite name is empty.
    if (sprite.empty() && !filled && rt.rotation() == 0) {
        painter.DrawRect(rt.pixelRect(), c);
        return;
    }
    SpriteOptions o;
    if (filled) {
        o.fillMethod = fillMethod;
        o.fillAmount = amount;
        o.fillOrigin = fillOrigin;
        o.fillClockwise = fillClockwise;
    }
    o.rotation = rt.rotation();
    o.rotationCenter = rt.pivotPixel();
    painter.DrawSprite(sprite, rt.pixelRect(), c, o, rt.clipRect());
}

void Image::VisitFields(FieldVisitor& v) {
    Graphic::VisitFields(v);
    v.Field("sprite", sprite);
    v.Field("type", type);
    v.Field("fillMethod", fillMethod);
    v.Field("fillAmount", fillAmount);
    v.Field("fillOrigin", fillOrigin);
    v.Field("fillClockwise", fillClockwise);
}

}  // namespace ef::ui
