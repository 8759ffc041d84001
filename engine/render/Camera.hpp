#pragma once
// Camera: an orthographic view of the world. Its transform's position is the centre of the view;
// orthographicSize is half the view's height in world units; the width follows the output's
// aspect (the render system sets the pixel size every frame, so window resizes follow).
//
// Screen coordinates are output pixels with the origin at the top-left and y down, the same as
// pointer positions in drawable pixels and DrawList coordinates. World y points up.
//
// Camera::main(): the first enabled camera on an active object tagged "MainCamera", else the
// first enabled camera on an active object, else null. Only the main camera draws the world.
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/scene/Component.hpp"

namespace ef {

class Camera : public Component {
    EF_COMPONENT(Camera)
  public:
    Camera();
    ~Camera() override;

    float orthographicSize = 5;  // world units, half the view height
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1};

    static Camera* main();

    int pixelWidth() const { return pixelWidth_; }
    int pixelHeight() const { return pixelHeight_; }
    float aspect() const {
        return pixelHeight_ > 0 ? float(pixelWidth_) / float(pixelHeight_) : 1.0f;
    }
    // Output pixels per world unit.
    float pixelsPerUnit() const;
    // The world rectangle in view.
    Rect viewRect() const;

    Vec2 WorldToScreenPoint(Vec2 world) const;
    Vec2 ScreenToWorldPoint(Vec2 screen) const;

    // Set by the render system from the output size; tests may set it directly.
    void SetPixelSize(int width, int height);

    void VisitFields(FieldVisitor& v) override;

  private:
    int pixelWidth_ = 1280, pixelHeight_ = 720;
};

}  // namespace ef
