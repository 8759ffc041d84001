/*
 * Appends one Command per drawing or clip call to commands_, in call order, and Find and
 * DrawnNames later scan that list. A command sets just the fields its call supplies; the others
 * keep their defaults. MeasureText records nothing and works from the code point count and the
 * text size alone.
 */
#include "engine/ui/RecordingPainter.hpp"

#include <algorithm>
#include <cmath>

namespace ef::ui {
namespace {

// Counts UTF-8 code points by skipping continuation bytes (binary 10xxxxxx), so a two-byte letter
// counts once.
size_t CodePoints(std::string_view s) {
    size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

}  // namespace

void RecordingPainter::DrawRect(Rect px, Color color) {
    Command c;
    c.kind = Command::Kind::Rect;
    c.px = px;
    c.color = color;
    commands_.push_back(std::move(c));
}

void RecordingPainter::DrawSprite(std::string_view spriteName, Rect px, Color color,
                                  const SpriteOptions& options, Rect clip) {
    Command c;
    c.kind = Command::Kind::Sprite;
    c.name = spriteName;
    c.px = px;
    c.color = color;
    c.options = options;
    c.clip = clip;
    commands_.push_back(std::move(c));
}

void RecordingPainter::DrawText(std::string_view utf8, float sizePx, Color color, Rect px,
                                TextAnchor alignment, bool wrap) {
    Command c;
    c.kind = Command::Kind::Text;
    c.name = utf8;
    c.px = px;
    c.color = color;
    c.sizePx = sizePx;
    c.alignment = alignment;
    c.wrap = wrap;
    commands_.push_back(std::move(c));
}
// At size 20 the advance is 10, so five letters are 50 wide; with a wrap width of 30, three fit on
// a line and the result is {30, 40}.
Vec2 RecordingPainter::MeasureText(std::string_view utf8, float sizePx, float wrapWidthPx) {
    const float advance = sizePx * 0.5f;
    float width = 0;
    int lines = 0;
    size_t start = 0;
    // The <= lets an empty text count as one line and a trailing newline add an empty one; start
    // then passes the size and ends the loop.
    while (start <= utf8.size()) {
        size_t end = utf8.find('\n', start);
        if (end == std::string_view::npos) end = utf8.size();
        const float w = static_cast<float>(CodePoints(utf8.substr(start, end - start))) * advance;
        if (wrapWidthPx > 0 && w > wrapWidthPx && advance > 0) {
            // At least one code point goes on each line, so a wrap width below one advance does
            // not lead to a division by zero.
            const float perLine = std::max(1.0f, std::floor(wrapWidthPx / advance));
            const float count = w / advance;
            lines += static_cast<int>(std::ceil(count / perLine));
            width = std::max(width, perLine * advance);
        } else {
            lines += 1;
            width = std::max(width, w);
        }
        start = end + 1;
    }
    return {width, static_cast<float>(lines) * sizePx};
}

void RecordingPainter::PushClip(Rect px) {
    Command c;
    c.kind = Command::Kind::PushClip;
    c.px = px;
    commands_.push_back(std::move(c));
}

void RecordingPainter::PopClip() {
    Command c;
    c.kind = Command::Kind::PopClip;
    commands_.push_back(std::move(c));
}

// The pointer refers into commands_, so recording another command or clearing the list can
// invalidate it.
const RecordingPainter::Command* RecordingPainter::Find(std::string_view name) const {
    for (const Command& c : commands_)
        if ((c.kind == Command::Kind::Sprite || c.kind == Command::Kind::Text) && c.name == name)
            return &c;
    return nullptr;
}

std::vector<std::string> RecordingPainter::DrawnNames() const {
    std::vector<std::string> out;
    for (const Command& c : commands_)
        if (c.kind == Command::Kind::Sprite || c.kind == Command::Kind::Text) out.push_back(c.name);
    return out;
}

}  // namespace ef::ui
