/*
 * Turns one item while its own set of flags says the button is pressed. Physics callbacks write
 * the flags, and Update reads them each frame to choose between lowering the cap while turning the
 * item and raising the cap alone. Unlike the gate buttons' flags(), these flags are a plain
 * member, so each button answers only for itself.
 */
#include "game/elements/RotateItemButton.hpp"

#include "engine/physics/Collider2D.hpp"
#include "engine/scene/Fields.hpp"
#include "engine/time/Time.hpp"
#include "game/core/CoreServices.hpp"
#include "game/elements/Mechanism.hpp"
#include "game/level/OperatedElements.hpp"

namespace ef::game {

void RotateItemButton::VisitFields(ef::FieldVisitor& v) {
    v.Field("mainObj", mainObj);
    v.Field("nutbam", nutbam);
    v.Field("pos1nut", pos1nut);
    v.Field("pos2nut", pos2nut);
    v.Field("speedRotate", speedRotate, {-3600, 3600, "deg/s"});
}

void RotateItemButton::Start() {
    // The cap's anchors are cut loose so that they do not move along with a parent.
    Mechanism::Detach(pos1nut.Get());
    Mechanism::Detach(pos2nut.Get());
    speed = speedRotate;
}

void RotateItemButton::OnTriggerStay2D(ef::Collider2D& other) {
    if (bool* flag = flags.For(other.gameObject().tag)) *flag = true;
}

void RotateItemButton::OnTriggerExit2D(ef::Collider2D& other) {
    if (bool* flag = flags.For(other.gameObject().tag)) {
        *flag = false;
        canSound = true;
    }
}

void RotateItemButton::Update() {
    flags.down = flags.Any();
    speed = flags.down ? speedRotate : 0;
    if (!flags.down) {
        Mechanism::StepTowards(nutbam.Get(), pos1nut.Get());
        return;
    }
    // Sounds on the first pressed frame, then stays quiet until a tracked object leaves the
    // trigger.
    if (canSound) {
        canSound = false;
        CoreServices::Get().PlaySound(PressureButton::kPressSound);
    }
    OperatedElements::Note(TypeName());
    if (ef::GameObject* item = mainObj.Get()) {
        ef::Transform& t = item->transform();
        // At 50 degrees per second a frame of 0.02 s adds 1 degree.
        t.SetLocalRotation(t.localRotation() + speed * ef::Time::DeltaTime());
    }
    Mechanism::StepTowards(nutbam.Get(), pos2nut.Get());
}

ef::Status RotateItemButton::OnBuiltFromMap(const ef::MapObjectInfo& info) {
    return Mechanism::Require(
        info,
        {{"mainObj", &mainObj}, {"nutbam", &nutbam}, {"pos1nut", &pos1nut}, {"pos2nut", &pos2nut}});
}

}  // namespace ef::game
