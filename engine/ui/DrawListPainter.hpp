#pragma once
// DrawListPainter: draws the interface canvas through the render module's DrawList.
// Bind it to the frame's DrawList from a RenderSystem overlay pass and call UiSystem::Paint()
// there (InstallUiOverlay does both); outside that pass it draws nothing.
#include "engine/render/DrawList.hpp"
#include "engine/ui/UiPainter.hpp"

namespace ef {
class RenderSystem;
}

namespace ef::ui {

class UiSystem;

class DrawListPainter final : public UiPainter {
  public:
    void Bind(DrawList* list) { list_ = list; }

    void DrawRect(Rect px, Color color) override;
    void DrawSprite(std::string_view spriteName, Rect px, Color color, const SpriteOptions& options,
                    Rect clip) override;
    void DrawText(std::string_view utf8, float sizePx, Color color, Rect px, TextAnchor alignment,
                  bool wrap) override;
    Vec2 MeasureText(std::string_view utf8, float sizePx, float wrapWidthPx) override;
    void PushClip(Rect px) override;
    void PopClip() override;

  private:
    DrawList* list_ = nullptr;
};

// Draws `ui` after the world on every frame of `render`; returns the overlay pass id.
int InstallUiOverlay(RenderSystem& render, UiSystem& ui, DrawListPainter& painter);

}  // namespace ef::ui
