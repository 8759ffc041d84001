/*
 * Decodes UTF-8 to codepoints, breaks them into lines and places each line's glyphs by alignment.
 * Layout and Measure share BreakLines and the same rounded line height, so Measure gives the size
 * of the block that Layout would build for the same wrapping width.
 */
#include "engine/render/TextLayout.hpp"

#include <cmath>

#include "engine/render/Font.hpp"
#include "engine/render/Utf8.hpp"

namespace ef {
namespace {

// Characters in these ranges allow a line break on either side without a space; Hangul syllables
// and fullwidth forms are included.
bool IsCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) ||
           (c >= 0x20000 && c <= 0x2FA1F);
}

// Punctuation that must stay on the line of the character before it.
bool NoBreakBefore(char32_t c) {
    switch (c) {
        case U'，':
        case U'。':
        case U'、':
        case U'！':
        case U'？':
        case U'：':
        case U'；':
        case U'）':
        case U'」':
        case U'』':
        case U'》':
        case U'〉':
        case U'】':
        case U'…':
        case U'～':
        case U'!':
        case U'?':
        case U',':
        case U'.':
        case U':':
        case U';':
        case U')':
            return true;
        default:
            return false;
    }
}

// `end` is exclusive and leaves out trailing spaces, so `width` measures just what alignment
// should see.
struct Line {
    size_t begin = 0, end = 0;  // codepoint indices
    float width = 0;            // pixels
};

// Kerning with the following character is included, except at the end of the text or before a
// newline, where no neighbour shares the line.
float Advance(Font& font, const std::vector<char32_t>& text, size_t i) {
    float a = font.GetGlyph(text[i]).advance;
    if (i + 1 < text.size() && text[i + 1] != U'\n') a += font.Kerning(text[i], text[i + 1]);
    return a;
}

// The last glyph counts without kerning, since its neighbour in the text belongs to another line
// or is a trimmed space.
float WidthOf(Font& font, const std::vector<char32_t>& text, size_t begin, size_t end) {
    float w = 0;
    for (size_t i = begin; i < end; ++i)
        w += i + 1 < end ? Advance(font, text, i) : font.GetGlyph(text[i]).advance;
    return w;
}

// Greedy breaking. With 10-pixel glyphs and maxWidth 50, "hello world" fills 50 with "hello", lets
// the space pass and notes breakAt = 6; 'w' no longer fits, so the line ends at 6, is trimmed to
// 5, and the next begins at 'w'. Empty text gives no lines, but a trailing '\n' gives a final
// empty one.
std::vector<Line> BreakLines(Font& font, const std::vector<char32_t>& text, float maxWidth) {
    std::vector<Line> lines;
    if (text.empty()) return lines;
    size_t begin = 0;
    while (begin <= text.size()) {
        size_t end = begin;
        float width = 0;
        size_t breakAt = 0;  // index where the next line could start; 0 = none yet
        bool forced = false;
        while (end < text.size() && text[end] != U'\n') {
            const char32_t c = text[end];
            const float adv = font.GetGlyph(c).advance;
            // `end > begin` lets at least one glyph onto each line, however narrow the box, so the
            // outer loop always advances. Spaces may overhang because they are trimmed below.
            if (maxWidth > 0 && end > begin && c != U' ' && width + adv > maxWidth) {
                forced = true;
                break;
            }
            width += Advance(font, text, end);
            ++end;
            if (end < text.size()) {
                const char32_t next = text[end];
                if ((c == U' ' && next != U' ') ||
                    ((IsCjk(c) || IsCjk(next)) && next != U' ' && !NoBreakBefore(next)))
                    breakAt = end;
            }
        }
        size_t lineEnd = end, nextBegin = end;
        // Without a usable break the line ends right before the glyph that did not fit, splitting
        // the word.
        if (forced && breakAt > begin) lineEnd = nextBegin = breakAt;
        if (!forced) nextBegin = end + 1;  // past the '\n' (or the end)
        while (lineEnd > begin && text[lineEnd - 1] == U' ')
            --lineEnd;  // trailing spaces do not count
        lines.push_back({begin, lineEnd, WidthOf(font, text, begin, lineEnd)});
        if (forced)
            while (nextBegin < text.size() && text[nextBegin] == U' ') ++nextBegin;
        begin = nextBegin;
        if (!forced && end >= text.size()) break;
    }
    return lines;
}

}  // namespace

// The placed glyphs point at the font's own Glyph objects, so the block must not be used after
// those are gone.
TextBlock TextLayout::Layout(Font& font, std::string_view utf8, const Rect& box,
                             TextAlignment alignment, bool wrap, float lineSpacing) {
    TextBlock block;
    const std::vector<char32_t> text = utf8::Decode(utf8);
    const std::vector<Line> lines = BreakLines(font, text, wrap ? box.width : 0);
    const float lineHeight = std::round(font.lineHeight() * lineSpacing);
    block.lineCount = int(lines.size());
    for (const Line& l : lines) block.size.x = std::max(block.size.x, l.width);
    block.size.y = lineHeight * float(lines.size());

    const int a = static_cast<int>(alignment);
    // Relies on the enum listing three columns per row: LowerCenter is 7, giving column 1 and row
    // 2.
    const int column = a % 3, row = a / 3;
    float top = box.y;
    // A block taller than the box overhangs equally at both ends: 140 in a box of 100 starts 20
    // above it.
    if (row == 1) top = box.y + (box.height - block.size.y) * 0.5f;
    if (row == 2) top = box.y + box.height - block.size.y;
    top = std::round(top);
    for (size_t n = 0; n < lines.size(); ++n) {
        const Line& l = lines[n];
        float left = box.x;
        if (column == 1) left = box.x + (box.width - l.width) * 0.5f;
        if (column == 2) left = box.x + box.width - l.width;
        float pen = std::round(left);
        const float lineTop = top + lineHeight * float(n);
        for (size_t i = l.begin; i < l.end; ++i) {
            const Glyph& g = font.GetGlyph(text[i]);
            // Glyphs without a texture, such as blanks, draw nothing but still move the pen.
            if (g.texture) block.glyphs.push_back({&g, {pen + g.offsetX, lineTop + g.offsetY}});
            pen += Advance(font, text, i);
        }
    }
    return block;
}

Vec2 TextLayout::Measure(Font& font, std::string_view utf8, float maxWidth, float lineSpacing) {
    const std::vector<char32_t> text = utf8::Decode(utf8);
    const std::vector<Line> lines = BreakLines(font, text, maxWidth);
    Vec2 size;
    for (const Line& l : lines) size.x = std::max(size.x, l.width);
    size.y = std::round(font.lineHeight() * lineSpacing) * float(lines.size());
    return size;
}

}  // namespace ef
