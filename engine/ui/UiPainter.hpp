#pragma once
// UiPainter: what the interface canvas needs from a renderer. The canvas draws after the world,
// canvas by canvas (ascending sortingOrder) and, within a canvas, in hierarchy order: a parent
// before its children, siblings in order. Every rectangle is in screen pixels, origin at the
// window's top-left corner, y down. Colours already include every alpha (graphic, tint and
// canvas groups).
//
// Clipping: PushClip/PopClip bracket the children of a masking element; the rectangle pushed is
// already intersected with the enclosing clip. DrawSprite also receives that current clip so an
// implementation may clip per sprite instead of keeping the stack.
#include <string_view>

#include "engine/core/Math.hpp"

namespace ef::ui {

// Where a text sits inside its rectangle.
// clang-format off
enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};
// clang-format on

enum class FillMethod { None, Horizontal, Vertical, Radial360 };

// How much of a sprite to show and how to turn it.
struct SpriteOptions {
    FillMethod fillMethod = FillMethod::None;
    float fillAmount = 1;  // 0..1 of the sprite shown
    // Where the fill starts. Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top.
    // Radial360: 0 bottom, 1 right, 2 top, 3 left.
    int fillOrigin = 0;
    bool fillClockwise = true;  // Radial360 only
    float rotation = 0;         // degrees counter-clockwise on screen, about rotationCenter
    Vec2 rotationCenter;        // pixels (the element's pivot)
    bool flipX = false;         // the picture mirrored left-right inside px (before rotation)
};

class UiPainter {
  public:
    virtual ~UiPainter() = default;

    // Bracket one frame's drawing of every canvas; screenPx is the window size.
    virtual void BeginPaint(Vec2 /*screenPx*/) {}
    virtual void EndPaint() {}

    // A solid rectangle (an image without a sprite).
    virtual void DrawRect(Rect px, Color color) = 0;
    // The named sprite stretched over px; an empty name is a plain rectangle of the colour
    // (used when a solid image is filled or turned).
    virtual void DrawSprite(std::string_view spriteName, Rect px, Color color,
                            const SpriteOptions& options, Rect clip) = 0;
    // UTF-8 text of sizePx pixels placed in px; with wrap, lines break at px.width.
    virtual void DrawText(std::string_view utf8, float sizePx, Color color, Rect px,
                          TextAnchor alignment, bool wrap) = 0;
    // Size in pixels the text would take; wrapWidthPx 0 means one line per explicit line break.
    virtual Vec2 MeasureText(std::string_view utf8, float sizePx, float wrapWidthPx) = 0;
    virtual void PushClip(Rect px) = 0;
    virtual void PopClip() = 0;
};

}  // namespace ef::ui
