#pragma once
// SharedGateButton: a pressure button that slides its gates (PressureButton) on one set of
// pressed flags shared by every button of its kind in the level, so standing on any of them
// moves the gates of all; a button clears them when it starts. Each kind is an instance of the
// template, and so has a flag set of its own; `kPressSound` says whether pressing plays
// "pushbutton". The kinds: GateButton (with the sound) and SilentGateButton (without).
#include "game/elements/PressureButton.hpp"

namespace ef::game {

template <bool kPressSound>
class SharedGateButton : public PressureButton {
  public:
    ButtonFlags& flags() override { return shared_; }
    static const ButtonFlags& Shared() { return shared_; }
    static void ResetStatics() { shared_.Clear(); }

    void Start() override {
        PressureButton::Start();
        shared_.Clear();
    }
    void Update() override {
        shared_.down = shared_.Any();
        if (shared_.down)
            MovePressed(kPressSound);
        else
            MoveReleased(true);
    }
    // Layout fields: Rope, pos1, pos2, Rope2, pos1_2, pos2_2, nutbam, pos1nut, pos2nut.
    void VisitFields(ef::FieldVisitor& v) override { VisitButtonFields(v, "Rope2"); }

  private:
    static inline ButtonFlags shared_;
};

}  // namespace ef::game
