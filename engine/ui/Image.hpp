#pragma once
// Image: a sprite by name (or a solid colour when the name is empty) stretched over the element.
// A Filled image shows fillAmount of the sprite: horizontally, vertically or as a radial sweep
// (a cooldown ring, a progress bar); the renderer does the cutting.
#include <string>

#include "engine/ui/Graphic.hpp"
#include "engine/ui/UiPainter.hpp"

namespace ef::ui {

class Image final : public Graphic {
    EF_COMPONENT(Image)
  public:
    enum class Type { Simple, Filled };

    std::string sprite;  // sprite name; empty draws a plain rectangle of the colour
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;  // Filled only
    float fillAmount = 1;                            // 0..1
    int fillOrigin = 0;                              // see SpriteOptions
    bool fillClockwise = true;

    void Paint(UiPainter& painter, const RectTransform& rt) override;
    void VisitFields(FieldVisitor& v) override;
};

}  // namespace ef::ui
