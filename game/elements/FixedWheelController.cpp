/*
 * Slides chain links along a pair of wheels as the elevator moves and hides those outside the
 * span. OnElevatorMovement shifts and wraps the links, then calls Refresh, which decides from
 * their x positions what is shown. OnEnable calls it too, so the links are right before the first
 * movement.
 */
#include "game/elements/FixedWheelController.hpp"

#include <cmath>

#include "engine/scene/Fields.hpp"
#include "engine/time/Time.hpp"
#include "game/elements/RopeElevator.hpp"

namespace ef::game {

void FixedWheelController::VisitFields(ef::FieldVisitor& v) {
    v.Field("chains", chains);
    v.Field("fixedWheelRight", fixedWheelRight);
    v.Field("isLeft", isLeft);
    v.Field("movingSpeed", movingSpeed, {0, 10, "world units per frame at 60 fps"});
    v.Field("loopLength", loopLength, {0, 1000, "world units"});
}

void FixedWheelController::OnEnable() {
    Refresh();
}

void FixedWheelController::OnElevatorMovement(ef::Vec2 direction) {
    if (!isLeft || !isActiveAndEnabled()) return;
    const float step = movingSpeed * ef::Time::DeltaTime() * RopeElevator::kFramesPerSecond;
    // A direction.y of exactly 0 counts as down.
    const float dx = direction.y > 0 ? step : -step;
    const float left = transform().position().x;
    for (const auto& link : chains) {
        ef::GameObject* o = link.Get();
        if (!o) continue;
        ef::Vec3 p = o->transform().position();
        p.x += dx;
        // fmod keeps the sign of its dividend, so the second pass lifts negatives: with loopLength
        // 10, an offset of -1 becomes 9 and one of 12 becomes 2.
        if (loopLength > 0)
            p.x = left + std::fmod(std::fmod(p.x - left, loopLength) + loopLength, loopLength);
        o->transform().SetPosition(p);
    }
    Refresh();
}

void FixedWheelController::Refresh() {
    const float left = transform().position().x;
    // Without a right wheel the span shrinks to a single x, which hides practically every link.
    const float right = fixedWheelRight ? fixedWheelRight->transform().position().x : left;
    for (const auto& link : chains)
        if (ef::GameObject* o = link.Get()) {
            const float x = o->transform().position().x;
            o->SetActive(x >= left && x <= right);
        }
}

}  // namespace ef::game
