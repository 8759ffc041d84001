#pragma once
// TextLayout: places the glyphs of a UTF-8 string in a box, in output pixels (top-left origin).
// Lines break at '\n' and, with wrapping, where the next glyph would pass the box's width: after
// a space in Latin text, or between any two CJK characters (never before closing punctuation
// such as "，" or "。"). A word longer than the box breaks between letters. Text is not
// clipped to the box; the caller clips if it must.
#include <string_view>
#include <vector>

#include "engine/core/Math.hpp"

namespace ef {

class Font;
struct Glyph;

enum class TextAlignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

struct PlacedGlyph {
    const Glyph* glyph = nullptr;
    Vec2 topLeft;  // output pixels, whole numbers so glyphs stay sharp
};

struct TextBlock {
    std::vector<PlacedGlyph> glyphs;  // inked glyphs only
    Vec2 size;                        // pixels: widest line, lines x line height
    int lineCount = 0;
};

class TextLayout {
  public:
    // maxWidth <= 0: no wrapping.
    static TextBlock Layout(Font& font, std::string_view utf8, const Rect& box,
                            TextAlignment alignment, bool wrap, float lineSpacing = 1.0f);
    static Vec2 Measure(Font& font, std::string_view utf8, float maxWidth = 0,
                        float lineSpacing = 1.0f);
};

}  // namespace ef
