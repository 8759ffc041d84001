#pragma once
// RecordingPainter: a UiPainter that draws nothing and keeps every call of the last painted
// frame, for tests and headless runs. Its text measure is a fixed-pitch stand-in: every code point
// is half the size wide and a line is the size high; wrapping breaks lines at the wrap width by
// code points.
#include <string>
#include <vector>

#include "engine/ui/UiPainter.hpp"

namespace ef::ui {

class RecordingPainter final : public UiPainter {
  public:
    struct Command {
        enum class Kind { Rect, Sprite, Text, PushClip, PopClip } kind = Kind::Rect;
        std::string name;  // sprite name or text
        Rect px;
        Color color;
        SpriteOptions options;
        Rect clip;
        float sizePx = 0;
        TextAnchor alignment = TextAnchor::MiddleCenter;
        bool wrap = false;
    };

    void BeginPaint(Vec2) override { commands_.clear(); }
    void DrawRect(Rect px, Color color) override;
    void DrawSprite(std::string_view spriteName, Rect px, Color color, const SpriteOptions& options,
                    Rect clip) override;
    void DrawText(std::string_view utf8, float sizePx, Color color, Rect px, TextAnchor alignment,
                  bool wrap) override;
    Vec2 MeasureText(std::string_view utf8, float sizePx, float wrapWidthPx) override;
    void PushClip(Rect px) override;
    void PopClip() override;

    const std::vector<Command>& commands() const { return commands_; }
    void Clear() { commands_.clear(); }
    // The first command naming `name` (a sprite or a text), or nullptr.
    const Command* Find(std::string_view name) const;
    // Names of the sprite and text commands, in drawing order.
    std::vector<std::string> DrawnNames() const;

  private:
    std::vector<Command> commands_;
};

}  // namespace ef::ui
