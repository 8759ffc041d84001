/*
 * Moves the camera after the average position of its live targets. The callback matching
 * updatePhase runs Step, which picks a starting point, smooths each followed axis and hands the
 * result to Place. Place writes the transform and remembers both the follow point and the shaken
 * position, so the next Step can tell its own placement from a move by other code.
 */
#include "engine/camera2d/CameraFollower2D.hpp"

#include <algorithm>

#include "engine/camera2d/CameraShake2D.hpp"
#include "engine/camera2d/CameraWindow2D.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/time/Time.hpp"

namespace ef {
namespace {

float Follow(float current, float goal, float& velocity, float smoothness, float dt) {
    // Clearing the velocity keeps old speed from leaking in if smoothing is turned on later.
    if (smoothness <= 0) {
        velocity = 0;
        return goal;
    }
    return SmoothDamp(current, goal, velocity, smoothness, dt);
}

// Keeps [c - half, c + half] inside [lo, hi] where set; centred when it cannot fit.
float ClampAxis(float c, float half, bool useLo, float lo, bool useHi, float hi) {
    // With boundaries 0 and 20, a half-extent of 8 allows centres from 8 to 12. A half-extent of
    // 12 gives min 12 and max 8, so the result is 10. An unset side is infinite, so min can exceed
    // max only when both sides are set.
    const float min = useLo ? lo + half : -INFINITY;
    const float max = useHi ? hi - half : INFINITY;
    if (min > max) return (lo + hi) / 2;
    return std::clamp(c, min, max);
}

}  // namespace

Vec2 CameraFollower2D::ViewHalfExtents() const {
    if (viewSize_) return viewSize_();
    return {orthoSize * aspect, orthoSize};
}

void CameraFollower2D::AddTarget(GameObject* target) {
    if (target) targets.emplace_back(target);
}

void CameraFollower2D::RemoveTarget(const GameObject* target) {
    if (!target) return;
    // Removes every entry for this object. One added twice also counts twice in the average.
    std::erase_if(targets, [&](const Ref<GameObject>& r) { return r.Id() == target->Id(); });
}

bool CameraFollower2D::TargetsCentre(Vec2& centre) const {
    Vec2 sum{};
    int count = 0;
    for (const Ref<GameObject>& t : targets)
        if (GameObject* go = t.Get()) {
            sum += go->transform().position().xy();
            ++count;
        }
    if (count == 0) return false;
    centre = sum / float(count);
    return true;
}

Vec2 CameraFollower2D::ClampToBoundaries(Vec2 c) const {
    const Vec2 half = ViewHalfExtents();
    return {ClampAxis(c.x, half.x, useLeftBoundary, leftBoundary, useRightBoundary, rightBoundary),
            ClampAxis(c.y, half.y, useBottomBoundary, bottomBoundary, useTopBoundary, topBoundary)};
}

void CameraFollower2D::Place(Vec2 follow) {
    Transform& tr = transform();
    const float z = tr.position().z;
    follow = ClampToBoundaries(follow);
    Vec2 shake{};
    if (auto* s = gameObject().GetComponent<CameraShake2D>(); s && s->isActiveAndEnabled())
        shake = s->offset();
    // Stored without the shake, so shaking never builds up in the follow point. The second clamp
    // stops the shake from pushing the view over a boundary.
    follow_ = follow;
    written_ = ClampToBoundaries(follow + shake);
    placed_ = true;
    tr.SetPosition({written_, z});
}

void CameraFollower2D::Step(float dt) {
    // Say the follow point is x 10 and the camera was written at 10.2. Found at 10.2, it goes on
    // from 10; found at 15.2, it goes on from 15. Before the first placement the transform's own
    // position is the start.
    const Vec2 at = transform().position().xy();
    // Moved by game code since the last step: follow on from there, without the shake part.
    const Vec2 base = !placed_ ? at : at == written_ ? follow_ : at - (written_ - follow_);
    Vec2 next = base;
    Vec2 centre;
    if (TargetsCentre(centre)) {
        Vec2 goal = centre + offset;
        if (auto* w = gameObject().GetComponent<CameraWindow2D>(); w && w->isActiveAndEnabled())
            goal = w->Goal(base, goal);
        if (followHorizontal)
            next.x = Follow(base.x, goal.x, velocity_.x, horizontalFollowSmoothness, dt);
        if (followVertical)
            next.y = Follow(base.y, goal.y, velocity_.y, verticalFollowSmoothness, dt);
    }
    // Runs even without live targets, so boundaries and shake still apply, also on an axis that is
    // not followed.
    Place(next);
}

void CameraFollower2D::CenterOnTargets() {
    Vec2 centre;
    if (!TargetsCentre(centre)) return;
    MoveCameraInstantlyTo(centre + offset);
}

void CameraFollower2D::MoveCameraInstantlyTo(Vec2 world) {
    // Without this, the next step would carry on with the speed from before the jump.
    velocity_ = {};
    Place(world);
}

void CameraFollower2D::Update() {
    if (updatePhase == CameraUpdatePhase::Update) Step(Time::DeltaTime());
}

void CameraFollower2D::LateUpdate() {
    if (updatePhase == CameraUpdatePhase::LateUpdate) Step(Time::DeltaTime());
}

void CameraFollower2D::FixedUpdate() {
    if (updatePhase == CameraUpdatePhase::FixedUpdate) Step(Time::DeltaTime());
}

}  // namespace ef
