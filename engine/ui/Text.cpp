/*
 * Draws a string at a size chosen in canvas units and converted to pixels just before it reaches
 * the painter. Best fit measures with the same painter that draws, so the measured size and the
 * drawn one agree.
 */
#include "engine/ui/Text.hpp"

#include <cmath>

#include "engine/scene/Fields.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"

namespace ef::ui {

void Text::Paint(UiPainter& painter, const RectTransform& rt) {
    const Color c = DrawColor(rt);
    if (text.empty() || c.a <= 0) return;
    const Canvas* canvas = rt.canvas();
    // Pixels per unit of font size: the canvas scale and the element's own vertical scale.
    const float layoutHeight = rt.layoutRect().height;
    // A canvas scale of 2 on an element stretched to 1.5 times its layout height gives 3 pixels
    // per unit.
    const float unitPx = (canvas ? canvas->scaleFactor() : 1.0f) *
                         (layoutHeight > 0 ? rt.rect().height / layoutHeight : 1.0f);
    const Rect px = rt.pixelRect();

    float size = fontSize;
    if (bestFit) {
        // The fallback if no size fits. With limits 10 and 40 the loop tries 40, 39 and so on down
        // to 10, and the first fit is the largest.
        size = std::floor(minSize);
        for (float s = std::floor(maxSize); s >= minSize; s -= 1) {
            const Vec2 m = painter.MeasureText(text, s * unitPx, wrap ? px.width : 0);
            if (m.x <= px.width && m.y <= px.height) {
                size = s;
                break;
            }
        }
    }
    shownSize_ = size;
    if (size <= 0 || unitPx <= 0) return;
    painter.DrawText(text, size * unitPx, c, px, alignment, wrap);
}

void Text::VisitFields(FieldVisitor& v) {
    Graphic::VisitFields(v);
    v.Field("text", text);
    v.Field("fontSize", fontSize);
    v.Field("alignment", alignment);
    v.Field("wrap", wrap);
    v.Field("bestFit", bestFit);
    v.Field("minSize", minSize);
    v.Field("maxSize", maxSize);
}

}  // namespace ef::ui
