/*
 * Works out the pixels per canvas unit, either fixed or from the window's size, and falls back to
 * 1 when an input it needs is not positive.
 */
#include "engine/ui/CanvasScaler.hpp"
#include "engine/scene/Fields.hpp"

#include <cmath>

namespace ef::ui {

float CanvasScaler::ComputeScale(Vec2 screenPx) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1.0f;
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screenPx.x <= 0 ||
        screenPx.y <= 0)
        return 1.0f;
    // Logarithms make doubling and halving cancel out: a 3840 x 540 window with a 1920 x 1080
    // reference gives 1 and -1, so a match of 0.5 yields scale 1, where a plain average would give
    // 1.25.
    const float logW = std::log2(screenPx.x / referenceResolution.x);
    const float logH = std::log2(screenPx.y / referenceResolution.y);
    return std::exp2(Lerp(logW, logH, Clamp01(matchWidthOrHeight)));
}

void CanvasScaler::VisitFields(FieldVisitor& v) {
    v.Field("uiScaleMode", uiScaleMode);
    v.Field("referenceResolution", referenceResolution);
    v.Field("matchWidthOrHeight", matchWidthOrHeight);
    v.Field("scaleFactor", scaleFactor);
}

}  // namespace ef::ui
