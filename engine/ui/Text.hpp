#pragma once
// Text: a UTF-8 string drawn inside the element. fontSize is in canvas units (it scales with
// the canvas). With wrap, lines break at the element's width; otherwise only at explicit line
// breaks. bestFit picks the largest whole size from maxSize down to minSize whose measured text
// fits the element (the renderer measures), minSize if none does.
#include <string>

#include "engine/ui/Graphic.hpp"
#include "engine/ui/UiPainter.hpp"

namespace ef::ui {

class Text final : public Graphic {
    EF_COMPONENT(Text)
  public:
    std::string text;
    float fontSize = 32;  // canvas units
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool wrap = true;
    bool bestFit = false;
    float minSize = 10;  // canvas units
    float maxSize = 40;  // canvas units

    void Paint(UiPainter& painter, const RectTransform& rt) override;
    void VisitFields(FieldVisitor& v) override;
    // Size in canvas units that the last Paint used (best fit's choice).
    float shownFontSize() const { return shownSize_; }

  private:
    float shownSize_ = 0;
};

}  // namespace ef::ui
