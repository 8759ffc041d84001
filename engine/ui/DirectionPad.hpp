#pragma once
// DirectionPad: left and right buttons that feed -1 or +1 into an axis ("Horizontal") while a
// finger holds them. The finger may slide from one button to the other without lifting and the
// direction follows; between or beyond the buttons the side of the pad it is on decides. The
// buttons are children of the pad (their graphics catch the press); the held one is tinted.
#include <string>

#include "engine/ui/OnScreenControl.hpp"
#include "engine/ui/RectTransform.hpp"

namespace ef::ui {

class DirectionPad final : public OnScreenControl {
    EF_COMPONENT(DirectionPad)
  public:
    Ref<RectTransform> leftButton;
    Ref<RectTransform> rightButton;
    std::string axis = "Horizontal";
    Color pressedTint{0.78f, 0.78f, 0.78f, 1};

    // -1 left, 0 none, 1 right.
    int direction() const { return direction_; }
    void VisitFields(FieldVisitor& v) override;

  protected:
    void Press(Vec2 px) override { Move(px); }
    void Move(Vec2 px) override;
    void Rest() override;

  private:
    int DirectionAt(Vec2 px) const;
    void Show(int direction);

    int direction_ = 0;
};

}  // namespace ef::ui
