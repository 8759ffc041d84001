#pragma once
// CameraFollower2D: on the camera object; moves it (world x, y; z is kept) after the centre of
// its targets, with separate horizontal and vertical smoothing, inside numeric boundaries that
// the view never crosses. A CameraWindow2D on the same object (when enabled) lets the targets
// move inside a dead zone without moving the camera; a CameraShake2D's offset is added on top.
//
// The view's half-extents (world units) come from the provider set with SetViewSizeProvider
// (the rendering camera's), or else from orthoSize (half the view height) and aspect
// (width / height), which the game sets.
//
// One step (in the chosen update phase, on Time::DeltaTime()):
//   goal   = centre of the live targets + offset (moved only as far as the window needs)
//   follow = smoothed towards goal per axis (smoothness: seconds of a critically damped
//            spring; 0 snaps), then kept inside the boundaries
//   camera = follow + shake offset, kept inside the boundaries again
// Where both boundaries of an axis are set but the view is wider than the space between them,
// the camera is centred between them. The camera's own position is the follow point, so game
// code may move the camera transform and following carries on from there.
#include <functional>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/Object.hpp"

namespace ef {

class GameObject;

enum class CameraUpdatePhase { Update, LateUpdate, FixedUpdate };

class CameraFollower2D : public Component {
    EF_COMPONENT(CameraFollower2D)
  public:
    std::vector<Ref<GameObject>> targets;  // destroyed ones are skipped
    Vec2 offset{};  // world units from the targets' centre to the camera centre
    bool followHorizontal = true;
    bool followVertical = true;
    float horizontalFollowSmoothness = 0.15f;  // seconds; 0 snaps
    float verticalFollowSmoothness = 0.15f;    // seconds; 0 snaps
    CameraUpdatePhase updatePhase = CameraUpdatePhase::LateUpdate;

    // Boundaries (world units) that the view's edges stay inside.
    bool useLeftBoundary = false;
    bool useRightBoundary = false;
    bool useBottomBoundary = false;
    bool useTopBoundary = false;
    float leftBoundary = 0;
    float rightBoundary = 0;
    float bottomBoundary = 0;
    float topBoundary = 0;

    float orthoSize = 5;          // half the view height, world units (used without a provider)
    float aspect = 16.0f / 9.0f;  // view width / height (used without a provider)
    void SetViewSizeProvider(std::function<Vec2()> halfExtents) {
        viewSize_ = std::move(halfExtents);
    }
    Vec2 ViewHalfExtents() const;

    void AddTarget(GameObject* target);
    void RemoveTarget(const GameObject* target);
    // False when no target is alive.
    bool TargetsCentre(Vec2& centre) const;

    // Jumps to the targets at once (no smoothing), inside the boundaries.
    void CenterOnTargets();
    // Jumps to a world point at once, inside the boundaries.
    void MoveCameraInstantlyTo(Vec2 world);
    // The nearest camera centre whose view lies inside the boundaries.
    Vec2 ClampToBoundaries(Vec2 centre) const;

    // One follow step of dt seconds; the chosen phase calls it.
    void Step(float dt);

    void Update() override;
    void LateUpdate() override;
    void FixedUpdate() override;

  private:
    void Place(Vec2 follow);

    std::function<Vec2()> viewSize_;
    Vec2 velocity_{};  // smoothing state, world units per second
    // The follow point and where the camera was last put (follow point + shake). While the
    // camera is where we put it, following goes on from the exact follow point.
    Vec2 follow_{};
    Vec2 written_{};
    bool placed_ = false;
};

}  // namespace ef
