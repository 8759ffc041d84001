/*
 * Multiplies a graphic's colour by its tint, applies the group alpha to the alpha channel only,
 * and visits the shared fields.
 */
#include "engine/ui/Graphic.hpp"

#include "engine/scene/Fields.hpp"
#include "engine/ui/RectTransform.hpp"

namespace ef::ui {

Color Graphic::DrawColor(const RectTransform& rt) const {
    return {color.r * tint.r, color.g * tint.g, color.b * tint.b,
            color.a * tint.a * rt.groupAlpha()};
}

void Graphic::VisitFields(FieldVisitor& v) {
    v.Field("color", color);
    v.Field("raycastTarget", raycastTarget);
}

}  // namespace ef::ui
