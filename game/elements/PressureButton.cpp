/*
 * Common trigger, movement and map-check code for floor buttons that drive gates. The trigger
 * callbacks only set or clear flags, reached through the virtual flags(), so the same code serves
 * shared and per-button sets. Nothing here works out `down`; a subclass decides when to call
 * MovePressed or MoveReleased.
 */
#include "game/elements/PressureButton.hpp"

#include "engine/physics/Collider2D.hpp"
#include "engine/scene/Fields.hpp"
#include "game/core/CoreServices.hpp"
#include "game/elements/Mechanism.hpp"
#include "game/level/OperatedElements.hpp"

namespace ef::game {
namespace {

constexpr std::string_view kTagFire = "Player";
constexpr std::string_view kTagIce = "PlayerIce";
constexpr std::string_view kTagBox = "box";

}  // namespace

// Returns the flag's address, so the stay and exit callbacks use one mapping and skip other tags
// on nullptr.
bool* ButtonFlags::For(std::string_view tag) {
    if (tag == kTagFire) return &down1;
    if (tag == kTagIce) return &down2;
    if (tag == kTagBox) return &down3;
    return nullptr;
}

void PressureButton::VisitButtonFields(ef::FieldVisitor& v, std::string_view secondGate) {
    v.Field("Rope", Rope);
    v.Field("pos1", pos1);
    v.Field("pos2", pos2);
    v.Field(secondGate, Rope2);
    v.Field("pos1_2", pos1_2);
    v.Field("pos2_2", pos2_2);
    v.Field("nutbam", nutbam);
    v.Field("pos1nut", pos1nut);
    v.Field("pos2nut", pos2nut);
}

void PressureButton::Start() {
    for (auto* a :
         {pos1.Get(), pos2.Get(), pos1_2.Get(), pos2_2.Get(), pos1nut.Get(), pos2nut.Get()})
        Mechanism::Detach(a);
}

void PressureButton::OnTriggerStay2D(ef::Collider2D& other) {
    if (bool* flag = flags().For(other.gameObject().tag)) *flag = true;
}

// There is one flag per tag: when one of two boxes leaves, down3 clears until the other's next
// stay call sets it again.
void PressureButton::OnTriggerExit2D(ef::Collider2D& other) {
    if (bool* flag = flags().For(other.gameObject().tag)) {
        *flag = false;
        canSound = true;
    }
}

void PressureButton::MovePressed(bool withSound) {
    // A gate 0.05 from pos2 is under the 0.1 limit, so it stays silent and canSound is not used
    // up.
    if (withSound && canSound &&
        Mechanism::PlaneDistance(Rope.Get(), pos2.Get()) > kSoundDistance) {
        canSound = false;
        CoreServices::Get().PlaySound(kPressSound);
    }
    OperatedElements::Note(TypeName());
    Mechanism::StepTowards(Rope.Get(), pos2.Get());
    Mechanism::StepTowards(Rope2.Get(), pos2_2.Get());
    Mechanism::StepTowards(nutbam.Get(), pos2nut.Get());
}

// Without `gates` only the cap rises and the gates stay where they are.
void PressureButton::MoveReleased(bool gates) {
    Mechanism::StepTowards(nutbam.Get(), pos1nut.Get());
    if (!gates) return;
    Mechanism::StepTowards(Rope.Get(), pos1.Get());
    Mechanism::StepTowards(Rope2.Get(), pos1_2.Get());
}

ef::Status PressureButton::OnBuiltFromMap(const ef::MapObjectInfo& info) {
    if (ef::Status s = Mechanism::Require(info, {{"Rope", &Rope},
                                                 {"pos1", &pos1},
                                                 {"pos2", &pos2},
                                                 {"nutbam", &nutbam},
                                                 {"pos1nut", &pos1nut},
                                                 {"pos2nut", &pos2nut}});
        !s)
        return s;
    // The second gate is optional, but once it is set both of its anchors become required.
    if (Rope2.GetObject())
        return Mechanism::Require(info, {{"pos1_2", &pos1_2}, {"pos2_2", &pos2_2}});
    return {};
}

}  // namespace ef::game
