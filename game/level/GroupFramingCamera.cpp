/*
 * Eases a camera rig and its zoom toward the framing its targets need, or sets both at once. Each
 * fixed step first stores the goal point in m_DesiredPosition and then sizes the view around that
 * point, so moving must come before zooming. The smoothing velocities carry over between steps.
 */
#include "game/level/GroupFramingCamera.hpp"

#include <algorithm>
#include <cmath>

#include "engine/render/Camera.hpp"
#include "engine/scene/Fields.hpp"
#include "engine/time/Time.hpp"

namespace ef::game {

void GroupFramingCamera::Awake() {
    if (!m_Camera) m_Camera = gameObject().GetComponentInChildren<ef::Camera>(true);
}

void GroupFramingCamera::FixedUpdate() {
    Move();
    Zoom();
}

ef::Vec3 GroupFramingCamera::FindAveragePosition() const {
    ef::Vec3 sum{};
    int count = 0;
    for (const auto& ref : m_Targets) {
        const ef::GameObject* t = ref.Get();
        if (!t || !t->activeInHierarchy()) continue;
        sum = sum + t->transform().position();
        ++count;
    }
    const ef::Vec3 own = transform().position();
    // Without active targets the goal falls to height and depth 0, which also avoids dividing by
    // zero.
    if (count == 0) return {own.x, 0, 0};
    return {own.x, sum.y / float(count), sum.z / float(count)};
}

float GroupFramingCamera::Aspect() const {
    const ef::Camera* cam = m_Camera.Get();
    return cam ? cam->aspect() : 1.0f;
}

// Offsets are taken in the rig's own space from the goal, not from the rig's lagging position.
// With aspect 1.6, a target 8 across and 3 up needs max(3, 8 / 1.6) = 5, plus the buffer of 4
// gives 9; with no targets, 4 is raised to the minimum 6.5.
float GroupFramingCamera::FindRequiredSize(ef::Vec3 desired) const {
    const ef::Vec2 desiredLocal = transform().InverseTransformPoint(desired.xy());
    const float aspect = Aspect();
    float size = 0;
    for (const auto& ref : m_Targets) {
        const ef::GameObject* t = ref.Get();
        if (!t || !t->activeInHierarchy()) continue;
        const ef::Vec2 d =
            transform().InverseTransformPoint(t->transform().position().xy()) - desiredLocal;
        // The size is half the view's height; the view is aspect times as wide.
        size = std::max(size, std::fabs(d.y));
        size = std::max(size, std::fabs(d.x) / aspect);
    }
    return std::max(size + m_ScreenEdgeBuffer, m_MinSize);
}

void GroupFramingCamera::Move() {
    m_DesiredPosition = FindAveragePosition();
    const ef::Vec3 at = transform().position();
    const float dt = ef::Time::DeltaTime();
    transform().SetPosition(
        {ef::SmoothDamp(at.x, m_DesiredPosition.x, m_MoveVelocity.x, m_DampTime, dt),
         ef::SmoothDamp(at.y, m_DesiredPosition.y, m_MoveVelocity.y, m_DampTime, dt),
         ef::SmoothDamp(at.z, m_DesiredPosition.z, m_MoveVelocity.z, m_DampTime, dt)});
}

void GroupFramingCamera::Zoom() {
    ef::Camera* cam = m_Camera.Get();
    // Without a camera the rig still moves; only the zoom is skipped.
    if (!cam) return;
    const float required = FindRequiredSize(m_DesiredPosition);
    cam->orthographicSize = ef::SmoothDamp(cam->orthographicSize, required, m_ZoomSpeed, m_DampTime,
                                           ef::Time::DeltaTime());
}

void GroupFramingCamera::SetStartPositionAndSize() {
    m_DesiredPosition = FindAveragePosition();
    transform().SetPosition(m_DesiredPosition);
    if (ef::Camera* cam = m_Camera.Get())
        cam->orthographicSize = FindRequiredSize(m_DesiredPosition);
}

// The camera and smoothing state are left out: Awake looks the camera up, and the velocities start
// at zero.
void GroupFramingCamera::VisitFields(ef::FieldVisitor& v) {
    v.Field("m_DampTime", m_DampTime);
    v.Field("m_ScreenEdgeBuffer", m_ScreenEdgeBuffer);
    v.Field("m_MinSize", m_MinSize);
    v.Field("m_Targets", m_Targets);
}

}  // namespace ef::game
