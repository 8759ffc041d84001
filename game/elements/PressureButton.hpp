#pragma once
// PressureButton: what the three gate buttons (GateButton, TimedGateButton, SilentGateButton)
// share. A trigger on the floor notes each physics step who stays on it — the fire character
// ("Player", down1), the ice character ("PlayerIce", down2), a box ("box", down3) — and one
// that leaves clears its own flag and lets the press sound play again. While pressed the gate
// `Rope` slides to `pos2` (a second gate to `pos2_2`) and the cap `nutbam` to `pos2nut`; released
// they slide back to `pos1`, `pos1_2`, `pos1nut`; all at 1 world unit per second of game time.
// The anchors are detached when the button starts, so they stay where the map put them.
//
// Where the flags live is the variant's: GateButton and SilentGateButton share one set for
// every button of their class (standing on any of them moves all their gates), TimedGateButton
// keeps its own. Required map references: Rope, pos1, pos2 (and the cap's, which the prefab
// gives); the level is refused without them.
#include <string_view>

#include "engine/content/IMapObjectReceiver.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/GameObject.hpp"

namespace ef::game {

struct ButtonFlags {
    bool down = false;   // pressed: any of the three below
    bool down1 = false;  // the fire character is on it
    bool down2 = false;  // the ice character is on it
    bool down3 = false;  // a box is on it
    void Clear() { *this = {}; }
    bool Any() const { return down1 || down2 || down3; }
    // The flag an object of this tag sets: "Player", "PlayerIce", "box"; nullptr for others.
    bool* For(std::string_view tag);
};

class PressureButton : public ef::Component, public ef::IMapObjectReceiver {
  public:
    static constexpr const char* kPressSound = "pushbutton";
    // A gate nearer its pressed anchor than this (world units) makes no press sound.
    static constexpr float kSoundDistance = 0.1f;

    ef::Ref<ef::GameObject> Rope, pos1, pos2;
    ef::Ref<ef::GameObject> Rope2, pos1_2, pos2_2;  // optional second gate
    ef::Ref<ef::GameObject> nutbam, pos1nut, pos2nut;
    bool canSound = true;

    virtual ButtonFlags& flags() = 0;
    bool down() { return flags().down; }

    void Start() override;
    void OnTriggerStay2D(ef::Collider2D& other) override;
    void OnTriggerExit2D(ef::Collider2D& other) override;
    ef::Status OnBuiltFromMap(const ef::MapObjectInfo& info) override;

  protected:
    // The fields every variant has; the second gate's field is named `secondGate`.
    void VisitButtonFields(ef::FieldVisitor& v, std::string_view secondGate);
    // Pressed this frame: the press sound (when the variant has one and the gate is not already
    // there), the gates and the cap towards their pressed anchors; notes the button as operated.
    void MovePressed(bool withSound);
    // Released: the cap back up; with `gates`, the gates too.
    void MoveReleased(bool gates);
};

}  // namespace ef::game
