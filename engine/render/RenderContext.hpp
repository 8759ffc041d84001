#pragma once
// RenderContext: what a renderer needs to draw one frame: the draw list and the main camera
// that maps world units to output pixels.
#include "engine/render/Camera.hpp"
#include "engine/render/DrawList.hpp"

namespace ef {

struct RenderContext {
    DrawList& drawList;
    const Camera& camera;

    Vec2 ToScreen(Vec2 world) const { return camera.WorldToScreenPoint(world); }
    float pixelsPerUnit() const { return camera.pixelsPerUnit(); }
};

}  // namespace ef
