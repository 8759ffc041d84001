/*
 * Handles each axis alone: within half the window the camera holds, beyond it moves by the excess,
 * so with half 1 a point 3 past the centre moves it 2.
 */
#include "engine/camera2d/CameraWindow2D.hpp"

namespace ef {
namespace {

float Axis(float camera, float windowCentre, float half, float point) {
    const float d = point - windowCentre;
    if (d > half) return camera + (d - half);
    if (d < -half) return camera + (d + half);
    return camera;
}

}  // namespace

Vec2 CameraWindow2D::Goal(Vec2 camera, Vec2 point) const {
    const Vec2 centre = camera + offset;
    const Vec2 half = size * 0.5f;
    return {Axis(camera.x, centre.x, half.x, point.x), Axis(camera.y, centre.y, half.y, point.y)};
}

}  // namespace ef
