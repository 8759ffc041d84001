#pragma once
// GroupFramingCamera: a camera rig that frames a set of targets. Each physics step the rig moves
// (critically damped over m_DampTime) to the targets' average height and depth, keeping its own
// x, and the camera among its children zooms so that every active target is in view with
// m_ScreenEdgeBuffer to spare, never closer than m_MinSize. Inactive targets are left out.
// The level flow does not use it; any scene may carry one.
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/scene/GameObject.hpp"

namespace ef {
class Camera;
}

namespace ef::game {

class GroupFramingCamera final : public ef::Component {
    EF_COMPONENT(GroupFramingCamera)
  public:
    float m_DampTime = 0.2f;       // seconds
    float m_ScreenEdgeBuffer = 4;  // world units added to the required size
    float m_MinSize = 6.5f;        // smallest camera size (half height, world units)
    std::vector<ef::Ref<ef::GameObject>> m_Targets;  // layout
    ef::Ref<ef::Camera> m_Camera;  // the camera among the rig's children, taken at creation
    float m_ZoomSpeed = 0;         // smoothing state of the size
    ef::Vec3 m_MoveVelocity{};     // smoothing state of the position
    ef::Vec3 m_DesiredPosition{};

    // Jumps at once to the desired point and the required size.
    void SetStartPositionAndSize();
    // The point the rig heads for: its own x, the active targets' average y and depth.
    ef::Vec3 FindAveragePosition() const;
    // The camera size that shows every active target around `desired`.
    float FindRequiredSize(ef::Vec3 desired) const;

    void Awake() override;
    void FixedUpdate() override;
    void VisitFields(ef::FieldVisitor& v) override;

  private:
    void Move();
    void Zoom();
    float Aspect() const;
};

}  // namespace ef::game
