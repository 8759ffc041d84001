#pragma once
// CameraWindow2D: a dead zone for the CameraFollower2D on the same object. While the followed
// point stays inside the window (a rectangle about the camera centre) the camera holds still;
// when it leaves, the camera moves just enough to bring it back to the window's edge. Disable
// the component to follow the point itself again.
#include "engine/core/Math.hpp"
#include "engine/scene/Component.hpp"

namespace ef {

class CameraWindow2D : public Component {
    EF_COMPONENT(CameraWindow2D)
  public:
    Vec2 size{2, 1.5f};  // world units, full width and height
    Vec2 offset{};       // world units from the camera centre to the window centre

    // The camera centre that keeps `point` inside the window, starting from `camera`.
    Vec2 Goal(Vec2 camera, Vec2 point) const;
};

}  // namespace ef
