#pragma once
// JumpButton: feeds 1 into an axis ("Jump") from the moment a finger presses it until that
// finger lifts (sliding off does not let go), and is tinted meanwhile.
#include <string>

#include "engine/ui/OnScreenControl.hpp"

namespace ef::ui {

class JumpButton final : public OnScreenControl {
    EF_COMPONENT(JumpButton)
  public:
    std::string axis = "Jump";
    Color pressedTint{0.78f, 0.78f, 0.78f, 1};
    void VisitFields(FieldVisitor& v) override;

  protected:
    void Press(Vec2 px) override;
    void Move(Vec2) override {}
    void Rest() override;
};

}  // namespace ef::ui
