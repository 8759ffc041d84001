#pragma once
// DrawListPainter: draws the interface canvas through the render module's DrawList.
// Bind it to the frame's DrawList from a RenderSystem overlay pass and call UiSystem::Paint()
// there (InstallUiOverlay does both); outside that pass it draws nothing.
#include <vector>

#include "engine/render/DrawList.hpp"
#include "engine/ui/UiPainter.hpp"

namespace ef {
class RenderSystem;
}

namespace ef::ui {

class Canvas;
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

    // When `ui` shows canvases it did not show at the last call (a scene's first frame), loads
    // every sprite its next paint draws at once (SpriteLibrary::Preload), instead of one by one
    // as the paint reaches them.
    void PreloadForNewCanvases(UiSystem& ui);

  private:
    DrawList* list_ = nullptr;
    std::vector<const Canvas*> preloadedFor_;
};

// Draws `ui` after the world on every frame of `render`; returns the overlay pass id.
int InstallUiOverlay(RenderSystem& render, UiSystem& ui, DrawListPainter& painter);

}  // namespace ef::ui
