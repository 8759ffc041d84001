#pragma once
// CanvasScaler: on a Canvas's object, decides how many pixels one canvas unit covers.
//   ConstantPixelSize   one unit is scaleFactor pixels.
//   ScaleWithScreenSize the layout is authored for referenceResolution (e.g. 1920 x 1080) and
//                       scaled to the window: matchWidthOrHeight 0 follows the width, 1 the
//                       height, values between blend the two logarithmically (so 0.5 on a
//                       window twice as wide and equally high scales by sqrt 2).
// Without a CanvasScaler a canvas uses one pixel per unit.
#include "engine/core/Math.hpp"
#include "engine/scene/Component.hpp"

namespace ef::ui {

class CanvasScaler final : public Component {
    EF_COMPONENT(CanvasScaler)
  public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    Vec2 referenceResolution{1920, 1080};  // pixels
    float matchWidthOrHeight = 0;          // 0..1
    float scaleFactor = 1;                 // ConstantPixelSize: pixels per unit

    // Pixels per canvas unit for a window of screenPx.
    float ComputeScale(Vec2 screenPx) const;
    void VisitFields(FieldVisitor& v) override;
};

}  // namespace ef::ui
