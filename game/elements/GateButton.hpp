#pragma once
// GateButton: the pressure button that slides its gates (PressureButton), with the press sound
// "pushbutton". Every GateButton of the level shares one set of pressed flags, so standing on
// any of them moves the gates of all; a button clears them when it starts.
#include "game/elements/PressureButton.hpp"

namespace ef::game {

class GateButton final : public PressureButton {
    EF_COMPONENT(GateButton)
  public:
    ButtonFlags& flags() override { return shared_; }
    static const ButtonFlags& Shared() { return shared_; }
    static void ResetStatics() { shared_.Clear(); }

    void Start() override;
    void Update() override;
    // Layout fields: Rope, pos1, pos2, Rope2, pos1_2, pos2_2, nutbam, pos1nut, pos2nut.
    void VisitFields(ef::FieldVisitor& v) override { VisitButtonFields(v, "Rope2"); }

  private:
    static ButtonFlags shared_;
};

}  // namespace ef::game
