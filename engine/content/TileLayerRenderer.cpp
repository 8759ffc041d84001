/*
 * Draws a layer of tiles as textured quads, each one an index into a shared list of art. SetTiles
 * stores the data and its local bounds; sprites are loaded on the first Draw that needs them, and
 * texture coordinates are worked out again whenever a texture's height has changed. Draw then maps
 * each quad to the screen, skips those out of view and applies the flip flags through a small
 * table. sprites_, uvHeights_ and artUvs_ run parallel to arts_, and a quad's art must be a valid
 * index into them.
 */
#include "engine/content/TileLayerRenderer.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/content/ArtPath.hpp"
#include "engine/render/RenderContext.hpp"
#include "engine/render/SpriteLibrary.hpp"
#include "engine/scene/Fields.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/tiled/TiledMap.hpp"

namespace ef {

void TileLayerRenderer::SetTiles(std::vector<TileArt> arts, std::vector<TileQuad> quads) {
    arts_ = std::move(arts);
    quads_ = std::move(quads);
    // ResolveArt reloads only when the counts differ, so without this a new list of the same
    // length would keep showing the old sprites.
    sprites_.clear();
    if (quads_.empty()) {
        localBounds_ = {};
        return;
    }
    float x0 = quads_[0].min.x, y0 = quads_[0].min.y, x1 = x0, y1 = y0;
    for (const TileQuad& q : quads_) {
        x0 = std::min(x0, q.min.x);
        y0 = std::min(y0, q.min.y);
        x1 = std::max(x1, q.min.x + q.size.x);
        y1 = std::max(y1, q.min.y + q.size.y);
    }
    localBounds_ = {x0, y0, x1 - x0, y1 - y0};
}

// Art coordinates for the displayed corners, in the order top-left, top-right, bottom-right,
// bottom-left, the same order Draw uses. With the horizontal and diagonal flags, top-left (0, 0)
// becomes (1, 0) and then (0, 1): it shows the art's bottom-left, a quarter turn clockwise.
std::array<Vec2, 4> TileLayerRenderer::CornerUvs(uint32_t flags) {
    std::array<Vec2, 4> uv{Vec2{0, 0}, Vec2{1, 0}, Vec2{1, 1}, Vec2{0, 1}};
    // Undo the flips in reverse order of their application to find the art point that
    // lands on each displayed corner.
    for (Vec2& p : uv) {
        if (flags & kTiledFlipVertical) p.y = 1 - p.y;
        if (flags & kTiledFlipHorizontal) p.x = 1 - p.x;
        if (flags & kTiledFlipDiagonal) std::swap(p.x, p.y);
    }
    return uv;
}

// Must run before sprites_ or artUvs_ are indexed. It loads sprites if the list is out of step
// with arts_, then checks whether the stored coordinates still fit the textures.
void TileLayerRenderer::ResolveArt() {
    if (sprites_.size() != arts_.size()) {
        sprites_.clear();
        sprites_.reserve(arts_.size());
        // A whole number of texture pixels per tile keeps every tile's edge on a pixel edge of
        // the rasterised sheet, so no tile's edge pixels blend with its neighbour's.
        const float screenPixels = std::max(1.0f, std::round(SpriteLibrary::ScreenPixelsPerUnit()));
        // For example 47.6 screen pixels per unit round to 48, and art with 32 pixels per unit is
        // then rasterised at a scale of 1.5.
        for (const TileArt& a : arts_) {
            SpriteImport import;
            import.pixelsPerUnit = a.pixelsPerUnit;
            import.rasterScale = screenPixels / a.pixelsPerUnit;
            sprites_.push_back(ArtPath::Load(a.art, import));
        }
        // Emptying the heights makes the size test below fail, which forces new coordinates for
        // the new sprites.
        uvHeights_.clear();
    }
    bool current = uvHeights_.size() == sprites_.size();
    for (size_t i = 0; current && i < sprites_.size(); ++i)
        current = !sprites_[i]->texture || sprites_[i]->texture->height() == uvHeights_[i];
    if (!current) ResolveUvs();
}

void TileLayerRenderer::ResolveUvs() {
    artUvs_.clear();
    uvHeights_.clear();
    for (size_t i = 0; i < sprites_.size(); ++i) {
        const TileArt& a = arts_[i];
        // Half a texture pixel inside the tile: smooth sampling then never reaches across.
        const Sprite& sprite = *sprites_[i];
        // A missing texture is recorded as height 0, so one that appears later with a real height
        // counts as a change.
        uvHeights_.push_back(sprite.texture ? sprite.texture->height() : 0);
        const Rect suv = sprite.uvRect();
        const float hx = sprite.texture && sprite.texture->width() > 0
                             ? 0.5f / float(sprite.texture->width())
                             : 0;
        const float hy = sprite.texture && sprite.texture->height() > 0
                             ? 0.5f / float(sprite.texture->height())
                             : 0;
        // region is a fraction of the sprite, and the sprite itself may be part of a texture. If
        // the sprite starts at u = 0.5 and is 0.5 wide, a region at x = 0.25 starts at 0.625.
        const Rect r{suv.x + a.region.x * suv.width, suv.y + a.region.y * suv.height,
                     a.region.width * suv.width, a.region.height * suv.height};
        // A tile narrower than one texture pixel would get a negative size from the inset; it is
        // held at 0.
        artUvs_.push_back({r.x + hx, r.y + hy, std::max(0.0f, r.width - 2 * hx),
                           std::max(0.0f, r.height - 2 * hy)});
    }
}

bool TileLayerRenderer::GetWorldBounds(Rect& out) {
    if (quads_.empty()) return false;
    out = TransformBounds(transform(), localBounds_);
    return true;
}

void TileLayerRenderer::Draw(const RenderContext& ctx) {
    // Leaving here also puts off loading the art until the layer has something visible to draw.
    if (quads_.empty() || color.a <= 0) return;
    ResolveArt();
    const Transform& t = transform();
    // The screen position of the local origin and the steps for one local unit along x and y. A
    // tile corner is then a plain sum, with no Transform call per corner.
    const Vec2 origin = ctx.ToScreen(t.TransformPoint({0, 0}));
    const Vec2 ex = ctx.ToScreen(t.TransformPoint({1, 0})) - origin;
    const Vec2 ey = ctx.ToScreen(t.TransformPoint({0, 1})) - origin;
    auto screen = [&](float x, float y) { return origin + ex * x + ey * y; };

    // The view in local units, when the map is axis-aligned (the usual case).
    const bool axisAligned = ex.y == 0 && ey.x == 0 && ex.x > 0 && ey.y < 0;
    // Screen y grows downward, so an upright layer has ey.y below 0. A turned or mirrored layer
    // fails the test, leaves this rectangle unused and is drawn without culling or rounding.
    Rect view{};
    if (axisAligned) {
        const Rect v = ctx.camera.viewRect();
        const Vec2 a = t.InverseTransformPoint({v.x, v.y});
        const Vec2 b = t.InverseTransformPoint({v.x + v.width, v.y + v.height});
        view = {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
    }

    // All 8 flip combinations, worked out once per call. The bits here (1 horizontal, 2 vertical,
    // 4 diagonal) must match those of key in the loop below.
    const std::array<std::array<Vec2, 4>, 8> flipUvs = [] {
        std::array<std::array<Vec2, 4>, 8> all{};
        for (uint32_t i = 0; i < 8; ++i)
            all[i] = CornerUvs((i & 1 ? kTiledFlipHorizontal : 0) |
                               (i & 2 ? kTiledFlipVertical : 0) | (i & 4 ? kTiledFlipDiagonal : 0));
        return all;
    }();

    for (const TileQuad& q : quads_) {
        // Strict comparisons keep a tile that only touches the border of the view.
        if (axisAligned && (q.min.x > view.x + view.width || q.min.x + q.size.x < view.x ||
                            q.min.y > view.y + view.height || q.min.y + q.size.y < view.y))
            continue;
        const Sprite& sprite = *sprites_[q.art];
        if (!sprite.texture) continue;
        const Rect& r = artUvs_[q.art];
        const uint32_t f = q.flags;
        // Packs the three flags into a table index, for example horizontal plus diagonal gives 5;
        // other bits in flags are ignored.
        const int key = (f & kTiledFlipHorizontal ? 1 : 0) | (f & kTiledFlipVertical ? 2 : 0) |
                        (f & kTiledFlipDiagonal ? 4 : 0);
        Vec2 uvs[4];
        for (int i = 0; i < 4; ++i) {
            const Vec2 p = flipUvs[size_t(key)][size_t(i)];
            uvs[i] = {r.x + p.x * r.width, r.y + p.y * r.height};
        }
        const float x0 = q.min.x, y0 = q.min.y, x1 = x0 + q.size.x, y1 = y0 + q.size.y;
        Vec2 corners[4] = {screen(x0, y1), screen(x1, y1), screen(x1, y0), screen(x0, y0)};
        // Whole output pixels: neighbouring tiles then share their edges exactly, and no
        // rasteriser leaves a hairline gap between them.
        if (axisAligned)
            for (Vec2& c : corners) c = {std::round(c.x), std::round(c.y)};
        // corners and uvs both go clockwise from the top-left, so entry i of one belongs to entry
        // i of the other.
        ctx.drawList.DrawQuad(sprite.texture.get(), corners, uvs, color);
    }
}

void TileLayerRenderer::VisitFields(FieldVisitor& v) {
    Renderer::VisitFields(v);
    v.Field("color", color);
}

}  // namespace ef
