#pragma once
// Canvas: the root of one interface, drawn over the world in screen space. Its rectangle is the
// whole window, measured in canvas units (window pixels divided by the CanvasScaler's scale).
// Canvases draw in ascending sortingOrder (ties: scene hierarchy order); a canvas inside
// another canvas is laid out and drawn as a plain element of the outer one.
// The canvas's own RectTransform (added at creation if missing) always covers the window;
// its anchors and offsets are ignored.
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/scene/Component.hpp"

namespace ef::ui {

class RectTransform;
class UiPainter;

class Canvas final : public Component {
    EF_COMPONENT(Canvas)
  public:
    int sortingOrder = 0;

    void Awake() override;
    void VisitFields(FieldVisitor& v) override;

    // Lays the tree out for a window of screenPx pixels.
    void Layout(Vec2 screenPx);
    // Draws the tree as of the last layout.
    void Paint(UiPainter& painter);

    // Results of the last layout.
    float scaleFactor() const { return scale_; }  // pixels per canvas unit
    Vec2 size() const { return size_; }           // canvas units
    Vec2 ScreenToCanvas(Vec2 px) const { return {px.x / scale_, size_.y - px.y / scale_}; }
    Vec2 CanvasToScreen(Vec2 units) const {
        return {units.x * scale_, (size_.y - units.y) * scale_};
    }
    // Elements in drawing order (the last is on top); valid for the frame of the layout.
    const std::vector<RectTransform*>& drawOrder() const { return drawOrder_; }

  private:
    struct State;
    void LayoutNode(GameObject& go, Rect parentLayout, Vec2 parentPivot, const State& parent);
    void PaintNode(GameObject& go, UiPainter& painter);

    float scale_ = 1;
    Vec2 size_;
    std::vector<RectTransform*> drawOrder_;
};

}  // namespace ef::ui
