#pragma once
// SpriteRenderer: draws a sprite at its transform (position at the sprite's pivot, rotation,
// scale), tinted by `color` (alpha included).
//   drawMode Simple  the sprite at its own world size (times the transform's scale)
//            Sliced  nine-slice to `size` (world units) using the sprite's border
//            Tiled   the sprite repeated to fill `size` from its bottom-left corner
// flipX / flipY mirror the drawing about the pivot. The material's "_MainTex" offset scrolls
// the image inside the quad with wrap-around (Simple mode), or the tiling across `size` (Tiled
// mode). With `sharedMaterial` named, the renderer draws with that shared Material instead of
// its own (Material::Shared), and material() is that one.
#include <string>

#include "engine/render/Material.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/Sprite.hpp"

namespace ef {

enum class SpriteDrawMode { Simple, Sliced, Tiled };

class SpriteRenderer : public Renderer {
    EF_COMPONENT(SpriteRenderer)
  public:
    SpritePtr sprite;
    // Layout field "sprite": a sprite name, loaded through SpriteLibrary when `sprite` is null.
    std::string spriteName;
    Color color = Color::White();
    bool flipX = false, flipY = false;
    SpriteDrawMode drawMode = SpriteDrawMode::Simple;
    Vec2 size{1, 1};             // world units, for Sliced and Tiled
    std::string sharedMaterial;  // empty: the renderer's own material

    Material& material() {
        return sharedMaterial.empty() ? material_ : Material::Shared(sharedMaterial);
    }
    const Material& material() const {
        return sharedMaterial.empty() ? material_ : Material::Shared(sharedMaterial);
    }

    // The rectangle drawn, in the transform's local units (before flips).
    Rect localRect() const;

    bool GetWorldBounds(Rect& out) override;
    void Draw(const RenderContext& context) override;
    void VisitFields(FieldVisitor& v) override;

  private:
    void ResolveSprite();
    Material material_;
    std::string resolvedName_;
};

}  // namespace ef
