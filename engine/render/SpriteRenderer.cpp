/*
 * Turns a sprite and its settings into textured quads on the context's draw list. The draw modes
 * work only in local units and fractions of the sprite; the quad emitter then applies flips,
 * transform, camera and texture coordinates. Bounds and drawing share localRect, so they agree on
 * the area covered. Draw does not load a sprite by name, but GetWorldBounds does, so a renderer
 * given only a name needs its bounds asked for before it can draw.
 */
#include "engine/render/SpriteRenderer.hpp"

#include <cmath>

#include "engine/render/RenderContext.hpp"
#include "engine/render/SpriteLibrary.hpp"
#include "engine/scene/Fields.hpp"
#include "engine/scene/Transform.hpp"

namespace ef {
namespace {

constexpr int kMaxTiles = 4096;  // per renderer; a runaway size must not stall the frame

// Maps local units to output pixels: the transform, then the camera, as one affine map.
struct ScreenMap {
    // Screen position of local (0, 0), and the pixel steps for one local unit along x and y. With
    // origin (100, 200), ex (50, 0) and ey (0, -50), local (2, 1) lands on (200, 150).
    Vec2 origin, ex, ey;
    ScreenMap(const Transform& t, const RenderContext& ctx) {
        origin = ctx.ToScreen(t.TransformPoint({0, 0}));
        ex = ctx.ToScreen(t.TransformPoint({1, 0})) - origin;
        ey = ctx.ToScreen(t.TransformPoint({0, 1})) - origin;
    }
    Vec2 operator()(float x, float y) const { return origin + ex * x + ey * y; }
};

// Emits quads given in local units with sprite fractions (s right, t up, 0..1 over the sprite).
struct QuadEmitter {
    const RenderContext& ctx;
    const ScreenMap& map;
    const Sprite& sprite;
    Rect uv;  // the sprite's rectangle in its texture, normalised, top-left origin
    Color color;
    float flipX, flipY;  // 1 or -1

    // Flips negate the positions but not the fractions, which mirrors the picture about the pivot
    // at local zero. Corners and texture coordinates must keep the same order: top left, top
    // right, bottom right, bottom left.
    void operator()(float x0, float y0, float x1, float y1, float s0, float t0, float s1,
                    float t1) const {
        x0 *= flipX;
        x1 *= flipX;
        y0 *= flipY;
        y1 *= flipY;
        const Vec2 corners[4] = {map(x0, y1), map(x1, y1), map(x1, y0), map(x0, y0)};
        auto tex = [&](float s, float t) {
            // t runs up while texture rows run down: t = 1 gives uv.y, the sprite's top edge.
            return Vec2{uv.x + s * uv.width, uv.y + (1 - t) * uv.height};
        };
        const Vec2 uvs[4] = {tex(s0, t1), tex(s1, t1), tex(s1, t0), tex(s0, t0)};
        ctx.drawList.DrawQuad(sprite.texture.get(), corners, uvs, color);
    }
};

// Floor, unlike truncation, wraps negative offsets forward: -0.25 becomes 0.75.
float Fraction(float v) {
    return v - std::floor(v);
}

}  // namespace

// A sprite already set wins over the name. The name is remembered before loading, so the same one
// is not requested again on later calls.
void SpriteRenderer::ResolveSprite() {
    if (sprite || spriteName.empty() || resolvedName_ == spriteName) return;
    resolvedName_ = spriteName;
    sprite = SpriteLibrary::Load(spriteName);
}

Rect SpriteRenderer::localRect() const {
    if (!sprite) return {};
    const Vec2 s = drawMode == SpriteDrawMode::Simple ? sprite->worldSize() : size;
    // Puts the pivot at local zero: size 2 x 1 with pivot (0.5, 0.5) starts at (-1, -0.5).
    return {-sprite->pivot.x * s.x, -sprite->pivot.y * s.y, s.x, s.y};
}

bool SpriteRenderer::GetWorldBounds(Rect& out) {
    ResolveSprite();
    if (!sprite || !sprite->texture) return false;
    Rect local = localRect();
    // Flips mirror about the pivot, so mirror the rectangle too.
    if (flipX) local.x = -(local.x + local.width);
    // The old far edge, negated, becomes the near one: y = -0.5 with height 2 spans -0.5 to 1.5,
    // and flipped starts at -1.5.
    if (flipY) local.y = -(local.y + local.height);
    out = TransformBounds(transform(), local);
    return true;
}

void SpriteRenderer::Draw(const RenderContext& ctx) {
    if (!sprite || !sprite->texture || color.a <= 0) return;
    const ScreenMap map(transform(), ctx);
    const QuadEmitter emit{
        ctx, map, *sprite, sprite->uvRect(), color, flipX ? -1.0f : 1.0f, flipY ? -1.0f : 1.0f};
    const Rect r = localRect();
    const float x0 = r.x, y0 = r.y, x1 = r.x + r.width, y1 = r.y + r.height;

    switch (drawMode) {
        case SpriteDrawMode::Simple: {
            // Wrap-around scrolling: the image is cut where the shifted coordinate wraps, so
            // each axis needs at most two pieces.
            const Vec2 offset = material().mainTextureOffset();
            const float fs = Fraction(offset.x), ft = Fraction(offset.y);
            struct Piece {
                float from, to, sampleFrom;
            };
            auto pieces = [](float f, Piece out[2]) {
                if (f <= 0) {
                    out[0] = {0, 1, 0};
                    return 1;
                }
                // For f = 0.25 the first piece fills 0 to 0.75 with the image from 0.25 to 1, and
                // the second fills the rest with 0 to 0.25.
                out[0] = {0, 1 - f, f};
                out[1] = {1 - f, 1, 0};
                return 2;
            };
            Piece ps[2], pt[2];
            const int ns = pieces(fs, ps), nt = pieces(ft, pt);
            for (int i = 0; i < ns; ++i)
                for (int j = 0; j < nt; ++j) {
                    const Piece& a = ps[i];
                    const Piece& b = pt[j];
                    emit(Lerp(x0, x1, a.from), Lerp(y0, y1, b.from), Lerp(x0, x1, a.to),
                         Lerp(y0, y1, b.to), a.sampleFrom, b.sampleFrom,
                         a.sampleFrom + (a.to - a.from), b.sampleFrom + (b.to - b.from));
                }
            break;
        }
        case SpriteDrawMode::Sliced: {
            const SpriteBorder& b = sprite->border;
            const float ppu = sprite->pixelsPerUnit;
            float l = b.left / ppu, rr = b.right / ppu, bo = b.bottom / ppu, t = b.top / ppu;
            // Borders wider than the whole size shrink in proportion: 0.4 and 0.8 in a width of
            // 0.6 become 0.2 and 0.4, leaving no middle.
            if (l + rr > r.width && l + rr > 0) {
                const float k = r.width / (l + rr);
                l *= k;
                rr *= k;
            }
            if (bo + t > r.height && bo + t > 0) {
                const float k = r.height / (bo + t);
                bo *= k;
                t *= k;
            }
            const float xs[4] = {x0, x0 + l, x1 - rr, x1}, ys[4] = {y0, y0 + bo, y1 - t, y1};
            const Vec2 src = sprite->sourceSize;
            // These cuts ignore the shrinking above, so tight corners are squashed rather than
            // cropped.
            const float ss[4] = {0, b.left / src.x, 1 - b.right / src.x, 1};
            const float ts[4] = {0, b.bottom / src.y, 1 - b.top / src.y, 1};
            // Strips without width or height, such as those of a zero border, emit nothing.
            for (int row = 0; row < 3; ++row)
                for (int col = 0; col < 3; ++col)
                    if (xs[col + 1] > xs[col] && ys[row + 1] > ys[row])
                        emit(xs[col], ys[row], xs[col + 1], ys[row + 1], ss[col], ts[row],
                             ss[col + 1], ts[row + 1]);
            break;
        }
        case SpriteDrawMode::Tiled: {
            const Vec2 tile = sprite->worldSize();
            // The tile size is a divisor below.
            if (tile.x <= 0 || tile.y <= 0) break;
            // The offset slides the tiling back by that fraction of a tile (wrapping), so the
            // first row and column may start cut.
            const Vec2 offset = material().mainTextureOffset();
            const float sx = Fraction(offset.x) * tile.x, sy = Fraction(offset.y) * tile.y;
            // The small slack keeps rounding from adding a sliver column: 3.00001 tiles still
            // gives 3. A shift of a quarter tile over 3 tiles needs 4.
            const int cols = int(std::ceil((r.width + sx) / tile.x - 1e-4f));
            const int rows = int(std::ceil((r.height + sy) / tile.y - 1e-4f));
            // Past the limit nothing is drawn, not a partial fill: 64 x 64 tiles pass, 65 x 64 do
            // not.
            if (cols <= 0 || rows <= 0 || cols * rows > kMaxTiles) break;
            for (int row = 0; row < rows; ++row)
                for (int col = 0; col < cols; ++col) {
                    const float ox = x0 - sx + col * tile.x, oy = y0 - sy + row * tile.y;
                    const float tx0 = std::max(x0, ox), ty0 = std::max(y0, oy);
                    const float tx1 = std::min(x1, ox + tile.x), ty1 = std::min(y1, oy + tile.y);
                    if (tx1 <= tx0 || ty1 <= ty0) continue;
                    // A clipped tile shows just the matching part of the sprite: cut by a quarter
                    // on the left, it samples from 0.25.
                    emit(tx0, ty0, tx1, ty1, (tx0 - ox) / tile.x, (ty0 - oy) / tile.y,
                         (tx1 - ox) / tile.x, (ty1 - oy) / tile.y);
                }
            break;
        }
    }
}

void SpriteRenderer::VisitFields(FieldVisitor& v) {
    Renderer::VisitFields(v);
    // The field carries the name; ResolveSprite fills the pointer from it later.
    v.Field("sprite", spriteName);
    v.Field("color", color);
    v.Field("flipX", flipX);
    v.Field("flipY", flipY);
    v.Field("drawMode", drawMode);
    v.Field("size", size);
    v.Field("sharedMaterial", sharedMaterial);
}

}  // namespace ef
