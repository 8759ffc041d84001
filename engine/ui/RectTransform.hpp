#pragma once
// RectTransform: where an interface element sits inside its parent's rectangle.
//
// Canvas units: the canvas's reference-resolution space (see CanvasScaler), origin at the
// canvas's bottom-left corner, y up. The anchors are fractions of the parent's rectangle
// (0,0 bottom-left, 1,1 top-right); anchorMin == anchorMax pins the element to a point, apart
// they stretch it. The element's size is the anchors' span plus sizeDelta, and its pivot (a
// fraction of its own rectangle) sits at anchoredPosition from the anchors' reference point
// (the point of the anchor span at the pivot's fractions).
//
// The layout keeps its own values (the fields below); the GameObject's Transform mirrors them
// for code that moves interface objects by their Transform: after each layout the Transform's
// local position is the pivot relative to the parent's pivot (canvas units; z untouched), and a
// change made to that local position since the last layout is added to anchoredPosition.
// The Transform's local scale scales the element and its children about its pivot; its local
// rotation is passed to sprites for drawing (hit testing ignores rotation).
// An object without a RectTransform inside a canvas takes its parent's rectangle.
//
// Computed values are refreshed by UiSystem at the start of each frame and before drawing
// (or by Canvas::Layout); they are those of the last layout.
#include <string>

#include "engine/core/Math.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/ui/Canvas.hpp"

namespace ef::ui {

class RectTransform final : public Component {
    EF_COMPONENT(RectTransform)
  public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition;     // canvas units
    Vec2 sizeDelta{100, 100};  // canvas units

    // A new object with a RectTransform under `parent` (in the parent's scene).
    static RectTransform* Create(std::string name, Transform* parent);
    static RectTransform* Create(std::string name, RectTransform* parent) {
        return Create(std::move(name), parent ? &parent->transform() : nullptr);
    }

    // The rectangle of an element with these values inside parentRect (same space as it).
    static Rect ComputeRect(Rect parentRect, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot,
                            Vec2 anchoredPosition, Vec2 sizeDelta);

    // Anchors 0..1 and no offsets: the element fills its parent.
    void Stretch();
    // Pins to one anchor point with the given size and position.
    void Place(Vec2 anchor, Vec2 size, Vec2 position = {}, Vec2 pivotAt = {0.5f, 0.5f});
    void VisitFields(FieldVisitor& v) override;

    // --- results of the last layout -------------------------------------------------------
    bool laidOut() const { return laidOut_; }
    // Canvas units, before any Transform scale: the space the children lay out in.
    Rect layoutRect() const { return layoutRect_; }
    // Canvas units with the scales of this element and its ancestors applied.
    Rect rect() const { return rect_; }
    // Screen pixels (origin top-left, y down).
    Rect pixelRect() const { return pixelRect_; }
    // The pixel clip that applies to this element (the screen when no mask is above it).
    Rect clipRect() const { return clipRect_; }
    Vec2 pivotPixel() const;
    // Products of the canvas groups on this object and above it.
    float groupAlpha() const { return alpha_; }
    bool groupInteractable() const { return interactable_; }
    bool groupBlocksRaycasts() const { return blocksRaycasts_; }
    // Sum of the local rotations of this element and its interface ancestors, degrees.
    float rotation() const { return rotation_; }
    // The anchoredPosition the last layout used (a scroll view compares against it).
    Vec2 laidOutAnchoredPosition() const { return laidOutAnchoredPosition_; }
    // The canvas that laid this element out last, or nullptr.
    Canvas* canvas() const;

  private:
    friend class Canvas;
    bool laidOut_ = false;
    bool mirrorWritten_ = false;
    Vec2 mirror_;  // the Transform local position written by the last layout
    Rect layoutRect_;
    Rect rect_;
    Rect pixelRect_;
    Rect clipRect_;
    Rect childClip_;
    bool masks_ = false;
    float alpha_ = 1;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    float rotation_ = 0;
    Vec2 laidOutAnchoredPosition_;
    Ref<Canvas> canvas_;
};

}  // namespace ef::ui
