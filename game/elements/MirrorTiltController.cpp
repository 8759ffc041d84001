/*
 * Turns a slider's sideways offset into a tilt angle and eases one or two mirrors towards it. The
 * tilt is worked out afresh from the slider each frame, so nothing accumulates.
 */
#include "game/elements/MirrorTiltController.hpp"

#include <algorithm>
#include <cmath>

#include "engine/scene/Fields.hpp"
#include "engine/time/Time.hpp"
#include "game/elements/ElementLevel.hpp"
#include "game/elements/Mechanism.hpp"
#include "game/level/OperatedElements.hpp"

namespace ef::game {
namespace {

// True when the mirror is still more than this far (degrees) from its tilt: the player is
// turning it.
constexpr float kTurningDegrees = 1;

void TurnTowards(ef::GameObject* mirror, float degrees) {
    if (!mirror) return;
    ef::Transform& t = mirror->transform();
    // The frame time is the blend fraction, so a turn slows down as it nears its target.
    t.SetRotation(ef::SlerpDegrees(t.rotation(), degrees, ef::Time::DeltaTime()));
}

}  // namespace

void MirrorTiltController::VisitFields(ef::FieldVisitor& v) {
    v.Field("angle", angle, {-1000, 1000, "deg/m"});
    v.Field("guong", guong);
    v.Field("guong2", guong2);
    v.Field("handle", handle);
}

void MirrorTiltController::Start() {
    Mechanism::Detach(guong2.Get());
}

void MirrorTiltController::Update() {
    const ef::GameObject* slider = handle ? handle.Get() : &gameObject();
    // At 45 degrees per unit an offset of 0.5 gives 22.5, while an offset of 2 gives 90 and is
    // held to 45.
    x = std::clamp(slider->transform().localPosition().x * angle, -kMaxTilt, kMaxTilt);
    // The remainder measures the short way round: 350 against 0 counts as 10 degrees, not 350.
    if (ef::GameObject* mirror = guong.Get();
        mirror &&
        std::fabs(std::remainder(x - mirror->transform().rotation(), 360.0f)) > kTurningDegrees)
        OperatedElements::Note(TypeName());
    TurnTowards(guong.Get(), x);
    TurnTowards(guong2.Get(), 2 * x);
}

ef::Status MirrorTiltController::OnBuiltFromMap(const ef::MapObjectInfo& info) {
    return ElementLevel::Required(info, "guong", guong);
}

}  // namespace ef::game
