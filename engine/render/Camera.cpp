/*
 * Keeps a list of live cameras, picks the main one from it on request, and converts between world
 * units and output pixels. Both conversions share pixelsPerUnit and the transform's position, so
 * they stay inverses of each other.
 */
#include "engine/render/Camera.hpp"

#include <algorithm>

#include "engine/scene/Fields.hpp"
#include "engine/scene/GameObject.hpp"

namespace ef {
namespace {
std::vector<Camera*>& AllCameras() {
    static std::vector<Camera*> cameras;
    return cameras;
}
}  // namespace

Camera::Camera() {
    AllCameras().push_back(this);
}

Camera::~Camera() {
    // The list holds plain pointers, so a camera must leave it before its memory goes.
    std::erase(AllCameras(), this);
}

Camera* Camera::main() {
    Camera* fallback = nullptr;
    for (Camera* c : AllCameras()) {
        // Tested on each call because nothing is cached; a camera waiting for destruction is still
        // in the list.
        if (!c->isActiveAndEnabled() || c->IsDestroyRequested()) continue;
        if (c->CompareTag("MainCamera")) return c;
        if (!fallback) fallback = c;
    }
    return fallback;
}

void Camera::SetPixelSize(int width, int height) {
    // At least one pixel each way keeps the aspect and the scale above zero.
    pixelWidth_ = std::max(1, width);
    pixelHeight_ = std::max(1, height);
}

float Camera::pixelsPerUnit() const {
    // With 720 pixels and a size of 5 this gives 720 / 10 = 72. The fallback of 1 keeps
    // ScreenToWorldPoint from dividing by zero.
    return orthographicSize > 0 ? float(pixelHeight_) / (2.0f * orthographicSize) : 1.0f;
}

Rect Camera::viewRect() const {
    const Vec2 c = transform().position().xy();
    const float h = orthographicSize, w = orthographicSize * aspect();
    return {c.x - w, c.y - h, 2 * w, 2 * h};
}

Vec2 Camera::WorldToScreenPoint(Vec2 world) const {
    const Vec2 c = transform().position().xy();
    const float ppu = pixelsPerUnit();
    // With the camera at the origin, 1280x720 and 72 pixels per unit, world (1, 1) lands on (712,
    // 288).
    return {(world.x - c.x) * ppu + pixelWidth_ * 0.5f,
            pixelHeight_ * 0.5f - (world.y - c.y) * ppu};
}

Vec2 Camera::ScreenToWorldPoint(Vec2 screen) const {
    const Vec2 c = transform().position().xy();
    const float ppu = pixelsPerUnit();
    return {c.x + (screen.x - pixelWidth_ * 0.5f) / ppu,
            c.y + (pixelHeight_ * 0.5f - screen.y) / ppu};
}

void Camera::VisitFields(FieldVisitor& v) {
    v.Field("orthographicSize", orthographicSize);
    v.Field("backgroundColor", backgroundColor);
}

}  // namespace ef
