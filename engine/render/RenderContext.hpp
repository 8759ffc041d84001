#pragma once
// RenderContext: what a renderer needs to draw one frame: the draw list, the main camera that
// maps world units to output pixels, and the shift (world units) that draws the renderer where
// it stood between the last two frames (interpolation; zero on a frame drawn as it is).
#include "engine/render/Camera.hpp"
#include "engine/render/DrawList.hpp"

namespace ef {

struct RenderContext {
    DrawList& drawList;
    const Camera& camera;
    Vec2 shift{};

    Vec2 ToScreen(Vec2 world) const { return camera.WorldToScreenPoint(world + shift); }
    float pixelsPerUnit() const { return camera.pixelsPerUnit(); }
};

}  // namespace ef
