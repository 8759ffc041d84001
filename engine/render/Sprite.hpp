#pragma once
// Sprite: a rectangle of a texture with the world size it is drawn at and its pivot.
//
// World size = source size in pixels / pixelsPerUnit, whatever resolution the texture was
// rasterised at (an SVG is rasterised at the resolution the camera needs, so its texture may
// have more or fewer pixels than the source size). Pivot is normalised over the sprite,
// (0, 0) bottom-left, (0.5, 0.5) centre, the point placed at the transform's position.
// Sprites are immutable once made and shared (std::shared_ptr<const Sprite>).
#include <memory>
#include <string>

#include "engine/core/Math.hpp"
#include "engine/render/Texture.hpp"

namespace ef {

// Nine-slice borders in source pixels.
struct SpriteBorder {
    float left = 0, bottom = 0, right = 0, top = 0;
    bool IsZero() const { return left == 0 && bottom == 0 && right == 0 && top == 0; }
};

class Sprite {
  public:
    std::string name;
    TexturePtr texture;
    Rect textureRect;           // texture pixels, top-left origin
    Vec2 sourceSize{100, 100};  // pixels of the source art (its own units)
    float pixelsPerUnit = 100;  // source pixels per world unit
    Vec2 pivot{0.5f, 0.5f};     // normalised, (0, 0) bottom-left
    SpriteBorder border;        // source pixels, for sliced drawing
    bool placeholder = false;   // stands in for art that failed to load

    // World units at scale 1.
    Vec2 worldSize() const { return sourceSize / pixelsPerUnit; }
    // Texture-normalised rectangle (u0, v0, width, height), top-left origin.
    Rect uvRect() const;

    // A sprite covering a whole image, in a texture of its own.
    static std::shared_ptr<Sprite> FromImage(Image image, float pixelsPerUnit = 100,
                                             Vec2 pivot = {0.5f, 0.5f}, std::string name = {});
    // A plain white square (1 world unit at 100 pixels per unit), for solid-colour shapes.
    static std::shared_ptr<const Sprite> White();
};

using SpritePtr = std::shared_ptr<const Sprite>;

}  // namespace ef
