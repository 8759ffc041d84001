#pragma once
// TileLayerRenderer: draws a whole tile layer (or a single tile object) as one batch of quads.
//
// Quads are in the object's local units (world units; one map tile is one unit, y up), each
// naming one entry of arts() and the Tiled flip flags of its cell. Art is loaded on first draw,
// an SVG sheet rasterised at a whole number of pixels per tile for the screen's resolution, so
// a whole layer cut from one sheet draws in one batch without seams between tiles. Only quads that
// overlap the camera's view are sent, when the object is not rotated. Layout fields: the Renderer's
// and `color` (multiplies the art; the layer opacity is its alpha).
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/Sprite.hpp"

namespace ef {

// One image a layer's tiles are cut from.
struct TileArt {
    std::string art;           // ArtPath name
    Rect region{0, 0, 1, 1};   // part of the image, normalised, top-left origin
    float pixelsPerUnit = 64;  // source pixels per world unit (the map's tile width)
    bool operator==(const TileArt&) const = default;
};

struct TileQuad {
    Vec2 min;            // bottom-left corner, local units
    Vec2 size{1, 1};     // local units
    uint32_t art = 0;    // index into arts()
    uint32_t flags = 0;  // kTiledFlip* bits of the cell
    bool operator==(const TileQuad&) const = default;
};

class TileLayerRenderer : public Renderer {
    EF_COMPONENT(TileLayerRenderer)
  public:
    Color color = Color::White();

    void SetTiles(std::vector<TileArt> arts, std::vector<TileQuad> quads);
    const std::vector<TileArt>& arts() const { return arts_; }
    const std::vector<TileQuad>& quads() const { return quads_; }

    // The point of the tile's art shown at each corner of its quad, in the order top-left,
    // top-right, bottom-right, bottom-left; (0, 0) is the art's top-left, (1, 1) its
    // bottom-right. Applies Tiled's flips: diagonal (swap x and y) first, then horizontal,
    // then vertical. Diagonal flips assume square tiles.
    static std::array<Vec2, 4> CornerUvs(uint32_t flags);

    bool GetWorldBounds(Rect& out) override;
    void Draw(const RenderContext& context) override;
    void VisitFields(FieldVisitor& v) override;

  private:
    void ResolveArt();
    void ResolveUvs();

    std::vector<TileArt> arts_;
    std::vector<TileQuad> quads_;
    std::vector<SpritePtr> sprites_;  // per art, once drawn
    std::vector<Rect> artUvs_;        // per art: its part of the texture, normalised
    // Per art: the height of its texture when artUvs_ were worked out. Art shares atlas pages
    // with sprites loaded later; a page that grows since would squash every tile into the top
    // of its rows.
    std::vector<int> uvHeights_;
    Rect localBounds_{};
};

}  // namespace ef
