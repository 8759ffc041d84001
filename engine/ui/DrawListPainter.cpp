/*
 * Forwards the interface's drawing calls to the DrawList bound for the current overlay pass,
 * translating the interface's sprite options into the renderer's. While no list is bound, drawing
 * calls do nothing, but text can still be measured. Before painting canvases it has not seen, it
 * runs one paint through a SpriteCollector, which only records sprite names, and loads them
 * together. InstallUiOverlay ties these steps into one pass: preload, bind, paint, unbind.
 */
#include "engine/ui/DrawListPainter.hpp"

#include <algorithm>
#include <string>

#include "engine/render/NullRenderBackend.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/render/SpriteLibrary.hpp"
#include "engine/ui/UiSystem.hpp"

namespace ef::ui {
namespace {

// Maps the values by name, so the two enums need not number them alike.
ef::FillMethod ToRenderFill(ui::FillMethod m) {
    switch (m) {
        case ui::FillMethod::Horizontal:
            return ef::FillMethod::Horizontal;
        case ui::FillMethod::Vertical:
            return ef::FillMethod::Vertical;
        case ui::FillMethod::Radial360:
            return ef::FillMethod::Radial360;
        case ui::FillMethod::None:
            break;
    }
    return ef::FillMethod::None;
}

constexpr const char* kWhiteSprite = "art/engine/white";

// Keeps the names of the sprites a paint draws, in drawing order, and draws nothing.
class SpriteCollector final : public UiPainter {
  public:
    std::vector<std::string> names;

    void DrawRect(Rect, Color) override {}
    void DrawSprite(std::string_view spriteName, Rect, Color, const SpriteOptions& o,
                    Rect) override {
        // This has to mirror the choice in DrawListPainter::DrawSprite: an unnamed sprite needs
        // the white sprite only when it is filled or rotated, and is a plain rectangle otherwise.
        if (!spriteName.empty())
            names.emplace_back(spriteName);
        else if (o.fillMethod != ui::FillMethod::None || o.rotation != 0)
            names.emplace_back(kWhiteSprite);  // as DrawListPainter draws such a rectangle
    }
    void DrawText(std::string_view, float, Color, Rect, TextAnchor, bool) override {}
    Vec2 MeasureText(std::string_view utf8, float sizePx, float wrapWidthPx) override {
        return measurer_.MeasureText(utf8, sizePx, wrapWidthPx);
    }
    void PushClip(Rect) override {}
    void PopClip() override {}

  private:
    DrawListPainter measurer_;  // unbound: measures with the real fonts
};

}  // namespace

void DrawListPainter::DrawRect(Rect px, Color color) {
    if (list_) list_->DrawRect(px, color);
}

void DrawListPainter::DrawSprite(std::string_view spriteName, Rect px, Color color,
                                 const SpriteOptions& o, Rect clip) {
    if (!list_) return;
    SpriteDrawOptions d;
    d.fillMethod = ToRenderFill(o.fillMethod);
    d.fillAmount = o.fillAmount;
    // The canvas counts fill origins from the start of each axis (left, bottom); radial fills
    // turn clockwise from the top unless asked otherwise.
    d.fillFromEnd =
        o.fillMethod == ui::FillMethod::Radial360 ? !o.fillClockwise : o.fillOrigin == 1;
    d.rotation = o.rotation;
    d.flipX = o.flipX;
    // The pivot is a fraction of the rectangle: a centre at x = 150 in a rectangle starting at 100
    // and 200 wide gives 0.25. An empty rectangle keeps the default pivot, which avoids dividing
    // by zero.
    if (px.width > 0 && px.height > 0)
        d.pivot = {(o.rotationCenter.x - px.x) / px.width, (o.rotationCenter.y - px.y) / px.height};
    d.clip = clip;
    if (spriteName.empty()) {
        if (o.fillMethod == ui::FillMethod::None && o.rotation == 0) {
            list_->DrawRect(px, color);
            return;
        }
        // DrawRect takes neither a fill nor a rotation, so such a rectangle is drawn as a
        // stretched white sprite. It is loaded on first use and kept from then on.
        static SpritePtr white = SpriteLibrary::Load(kWhiteSprite);
        list_->DrawSprite(*white, px, color, d);
        return;
    }
    SpritePtr sprite = SpriteLibrary::Load(spriteName);
    list_->DrawSprite(*sprite, px, color, d);
}

void DrawListPainter::DrawText(std::string_view utf8, float sizePx, Color color, Rect px,
                               TextAnchor alignment, bool wrap) {
    // The alignment is converted by number, so TextAnchor and TextAlignment must keep their values
    // in the same order.
    if (list_)
        list_->DrawText(utf8, sizePx, color, px,
                        static_cast<TextAlignment>(static_cast<int>(alignment)), wrap);
}

Vec2 DrawListPainter::MeasureText(std::string_view utf8, float sizePx, float wrapWidthPx) {
    if (list_) return list_->MeasureText(utf8, sizePx, wrapWidthPx);
    // Layout measures outside the draw pass too; a draw list on a backend that draws nothing
    // measures with the same fonts.
    static NullRenderBackend nullBackend;
    static DrawList measurer(nullBackend);
    return measurer.MeasureText(utf8, sizePx, wrapWidthPx);
}

void DrawListPainter::PushClip(Rect px) {
    if (list_) list_->PushClip(px);
}

void DrawListPainter::PopClip() {
    if (list_) list_->PopClip();
}

void DrawListPainter::PreloadForNewCanvases(UiSystem& ui) {
    const std::vector<Canvas*>& now = ui.canvases();  // as the frame's layout found them
    bool fresh = false;
    for (const Canvas* c : now)
        if (std::find(preloadedFor_.begin(), preloadedFor_.end(), c) == preloadedFor_.end())
            fresh = true;
    // Replaces the remembered set even when nothing is new, so a canvas that goes away and later
    // returns counts as new again.
    preloadedFor_.assign(now.begin(), now.end());
    if (!fresh) return;
    UiPainter* previous = ui.painter();
    SpriteCollector collector;
    // Running the real paint code against the collector finds the names that the coming paint will
    // ask for. The previous painter must be put back before that paint, or nothing would be drawn.
    ui.SetPainter(&collector);
    ui.Paint();
    ui.SetPainter(previous);
    SpriteLibrary::Preload(collector.names);
}

int InstallUiOverlay(RenderSystem& render, UiSystem& ui, DrawListPainter& painter) {
    ui.SetPainter(&painter);
    // The pass keeps references to ui and painter, so both must outlive it.
    return render.AddOverlayPass(
        [&ui, &painter](DrawList& dl) {
            painter.PreloadForNewCanvases(ui);
            painter.Bind(&dl);
            ui.Paint();
            // Unbinding keeps later calls from reaching this frame's list; measuring then falls
            // back to the painter's own measurer.
            painter.Bind(nullptr);
        },
        UiSystem::kPaintOrder);
}

}  // namespace ef::ui
