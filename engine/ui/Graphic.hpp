#pragma once
// Graphic: the base of everything the canvas draws (Image, Text). A graphic draws over its
// object's RectTransform; with raycastTarget it also catches the pointer there (even when fully
// transparent), so its object and the objects above it receive pointer events.
// The drawn colour is color x tint x the canvas groups' alpha; tint belongs to the selectable
// that drives this graphic (pressed, disabled), so tweens of color and state tints do not fight.
#include "engine/core/Math.hpp"
#include "engine/scene/Component.hpp"

namespace ef::ui {

class RectTransform;
class UiPainter;

class Graphic : public Component {
  public:
    Color color = Color::White();
    bool raycastTarget = true;
    Color tint = Color::White();

    virtual void Paint(UiPainter& painter, const RectTransform& rt) = 0;
    // color and raycastTarget; the elements add their own.
    void VisitFields(FieldVisitor& v) override;

  protected:
    Color DrawColor(const RectTransform& rt) const;
};

}  // namespace ef::ui
