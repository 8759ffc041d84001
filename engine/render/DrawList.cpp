/*
 * Collects rectangles, lines, sprites and glyphs as triangles in one vertex and index buffer, and
 * hands it to the backend when the texture, the clip or the size forces a break. Every draw passes
 * through Begin, which may flush, so the vertex base is read after it. Sprites are first built as
 * local pixels and 0..1 fractions, which EmitSprite then flips, rotates and maps into the texture.
 */
#include "engine/render/DrawList.hpp"

#include <algorithm>
#include <cmath>

#include "engine/render/FontLibrary.hpp"

namespace ef {
namespace {

constexpr int kMaxBatchVertices = 1 << 16;
constexpr Color kMissingFontColor{1, 0, 1, 1};  // magenta, as missing art

// Rounds the edges, not the size, so rectangles that share an edge still meet. With x 0.4 and
// width 1.2 the edges 0.4 and 1.6 become 0 and 2, and a neighbour starting at 1.6 also starts at
// 2.
IntRect ToIntRect(const Rect& r) {
    const int x0 = int(std::lround(r.x)), y0 = int(std::lround(r.y));
    const int x1 = int(std::lround(r.x + r.width)), y1 = int(std::lround(r.y + r.height));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// Rectangles that do not overlap give a zero size, which Begin takes as "everything hidden".
IntRect Intersect(const IntRect& a, const IntRect& b) {
    const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.width, b.x + b.width),
              y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// Where a ray from the centre of the unit square at `degrees` (clockwise from up, screen
// coordinates) leaves the square.
Vec2 RadialEdgePoint(float degrees, bool clockwise) {
    const float a = degrees * kDeg2Rad;
    const Vec2 d{clockwise ? std::sin(a) : -std::sin(a), -std::cos(a)};
    // Stretches the direction until its longer axis reaches 0.5, half the square's side. At 45
    // degrees clockwise d is (0.707, -0.707), so the scale is 0.707 and the point is (1, 0), the
    // top-right corner.
    const float scale = 0.5f / std::max(std::fabs(d.x), std::fabs(d.y));
    return {0.5f + d.x * scale, 0.5f + d.y * scale};
}

}  // namespace

DrawList::DrawList(RenderBackend& backend)
    : backend_(backend), drawsPixels_(backend.drawsPixels()) {
    vertices_.reserve(4096);
    indices_.reserve(6144);
}

// The last batch goes out here, so the backend must outlive the list.
DrawList::~DrawList() {
    Flush();
}

void DrawList::Flush() {
    if (!indices_.empty()) {
        backend_.DrawTriangles(texture_, vertices_.data(), int(vertices_.size()), indices_.data(),
                               int(indices_.size()));
        ++stats_.batches;
        stats_.triangles += int(indices_.size() / 3);
        vertices_.clear();
        indices_.clear();
    }
    // The texture is forgotten even when nothing was queued, and its owner is let go after the
    // backend has had the batch.
    texture_ = nullptr;
    textureOwner_.reset();
}

std::optional<IntRect> DrawList::currentClip() const {
    if (clips_.empty()) return std::nullopt;
    return clips_.back();
}

// Nothing is flushed here: Begin compares clips at the next draw, so a push and pop with no draw
// between them cost no batch. An empty intersection is pushed too, which keeps pushes and pops
// paired.
void DrawList::PushClip(const Rect& rect) {
    IntRect r = ToIntRect(rect);
    if (!clips_.empty()) r = Intersect(r, clips_.back());
    clips_.push_back(r);
}

void DrawList::PopClip() {
    if (!clips_.empty()) clips_.pop_back();
}

bool DrawList::Begin(const Texture* texture, int vertexCount, const TexturePtr* owner) {
    const std::optional<IntRect> wanted = currentClip();
    // A hidden draw leaves before touching the batch, so it does not split it.
    if (wanted && (wanted->width <= 0 || wanted->height <= 0)) return false;
    // clipApplied_ makes the first draw set the backend's clip even when none is wanted. Queued
    // triangles belong to the old clip, so they are flushed before it changes.
    if (!clipApplied_ || wanted != appliedClip_) {
        Flush();
        backend_.SetClip(wanted ? &*wanted : nullptr);
        appliedClip_ = wanted;
        clipApplied_ = true;
    }
    // The size is tested before appending, so a single draw above the limit still goes out whole,
    // in a batch of its own.
    if (texture != texture_ || int(vertices_.size()) + vertexCount > kMaxBatchVertices) {
        Flush();
        texture_ = texture;
    } else if (texture && texture->height() != textureHeight_ && textureHeight_ > 0) {
        // Pages grow downwards only, so a texel keeps its row: renormalise what is queued.
        const float scale = float(textureHeight_) / float(texture->height());
        // Row 100 of a page 256 high was stored as 0.390625; once the page is 512 high the scale
        // is 0.5 and the value becomes 0.1953125, which is 100 / 512.
        for (Vertex& v : vertices_) v.uv.y *= scale;
    }
    textureHeight_ = texture ? texture->height() : 0;
    // One owner is enough, as a batch has one texture. A sprite can supply it even when an
    // ownerless draw opened the batch.
    if (owner && !textureOwner_) textureOwner_ = *owner;
    return true;
}

void DrawList::DrawTriangles(const Texture* texture, std::span<const Vertex> vertices,
                             std::span<const int> indices) {
    if (!drawsPixels_ || vertices.empty() || !Begin(texture, int(vertices.size()))) return;
    const int base = int(vertices_.size());
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
    // The caller's indices count from its own first vertex: with 8 vertices queued, 0, 1, 2 become
    // 8, 9, 10.
    for (int i : indices) indices_.push_back(base + i);
}

void DrawList::DrawQuad(const Texture* texture, const Vec2 corners[4], const Vec2 uvs[4],
                        Color color) {
    if (!drawsPixels_ || !Begin(texture, 4)) return;
    const int base = int(vertices_.size());
    const Rgba8 c = ToRgba8(color);
    for (int i = 0; i < 4; ++i) vertices_.push_back({corners[i], c, uvs[i]});
    for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + i);
}

void DrawList::DrawRect(const Rect& r, Color color) {
    const Vec2 p[4] = {
        {r.x, r.y}, {r.x + r.width, r.y}, {r.x + r.width, r.y + r.height}, {r.x, r.y + r.height}};
    const Vec2 uv[4] = {};
    DrawQuad(nullptr, p, uv, color);
}

void DrawList::DrawRectOutline(const Rect& r, Color color, float t) {
    DrawRect({r.x, r.y, r.width, t}, color);
    DrawRect({r.x, r.y + r.height - t, r.width, t}, color);
    // The side strips leave out the corners, which the top and bottom strips have painted; a
    // translucent colour would show darker or brighter where they overlapped.
    DrawRect({r.x, r.y + t, t, r.height - 2 * t}, color);
    DrawRect({r.x + r.width - t, r.y + t, t, r.height - 2 * t}, color);
}

void DrawList::DrawLine(Vec2 from, Vec2 to, float width, Color color) {
    const Vec2 d = (to - from).Normalized();
    if (d.SqrLength() == 0) return;
    // Half the width goes to each side: a line from (0, 0) to (10, 0) of width 2 has n = (0, 1)
    // and covers y from -1 to 1.
    const Vec2 n = Vec2{-d.y, d.x} * (width * 0.5f);
    const Vec2 p[4] = {from + n, to + n, to - n, from - n};
    const Vec2 uv[4] = {};
    DrawQuad(nullptr, p, uv, color);
}

void DrawList::DrawSprite(const Sprite& sprite, const Rect& dest, Color color,
                          const SpriteDrawOptions& o) {
    if (!drawsPixels_ || !sprite.texture || dest.width == 0 || dest.height == 0) return;
    // Members, so their capacity is reused from sprite to sprite.
    std::vector<LocalVertex>& v = scratchVerts_;
    std::vector<int>& idx = scratchIndices_;
    v.clear();
    idx.clear();
    const float w = dest.width, h = dest.height;
    auto quad = [&](float x0, float y0, float x1, float y1, float s0, float t0, float s1,
                    float t1) {
        const int base = int(v.size());
        v.push_back({{x0, y0}, {s0, t0}});
        v.push_back({{x1, y0}, {s1, t0}});
        v.push_back({{x1, y1}, {s1, t1}});
        v.push_back({{x0, y1}, {s0, t1}});
        for (int i : {0, 1, 2, 0, 2, 3}) idx.push_back(base + i);
    };

    const float amount = Clamp01(o.fillAmount);
    // Slicing takes precedence: a sliced sprite with a border ignores the fill settings, while one
    // without a border falls through to them.
    if (o.sliced && !sprite.border.IsZero()) {
        // Columns and rows of the nine patches: destination pixels and sprite fractions.
        const SpriteBorder& b = sprite.border;
        float l = b.left * o.sliceScale, r = b.right * o.sliceScale;
        float t = b.top * o.sliceScale, bo = b.bottom * o.sliceScale;
        // Borders too wide for the destination shrink in proportion: 20 + 20 in a width of 30
        // gives k = 0.75, so both become 15 and the centre column has no width. The texture
        // fractions below keep the full border.
        if (l + r > std::fabs(w)) {
            const float k = std::fabs(w) / (l + r);
            l *= k;
            r *= k;
        }
        if (t + bo > std::fabs(h)) {
            const float k = std::fabs(h) / (t + bo);
            t *= k;
            bo *= k;
        }
        const float xs[4] = {0, l, w - r, w}, ys[4] = {0, t, h - bo, h};
        const float ss[4] = {0, b.left / sprite.sourceSize.x, 1 - b.right / sprite.sourceSize.x, 1};
        const float ts[4] = {0, b.top / sprite.sourceSize.y, 1 - b.bottom / sprite.sourceSize.y, 1};
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 3; ++col)
                quad(xs[col], ys[row], xs[col + 1], ys[row + 1], ss[col], ts[row], ss[col + 1],
                     ts[row + 1]);
    } else if (o.fillMethod == FillMethod::Horizontal) {
        if (amount <= 0) return;
        // Position and texture are cut alike, so the picture is revealed, not squeezed: 0.25 of a
        // width of 200 covers 0 to 50, or 150 to 200 from the end.
        const float s0 = o.fillFromEnd ? 1 - amount : 0, s1 = o.fillFromEnd ? 1 : amount;
        quad(s0 * w, 0, s1 * w, h, s0, 0, s1, 1);
    } else if (o.fillMethod == FillMethod::Vertical) {
        if (amount <= 0) return;
        // y points down, so filling from the bottom starts at 1 - amount.
        const float t0 = o.fillFromEnd ? 0 : 1 - amount, t1 = o.fillFromEnd ? amount : 1;
        quad(0, t0 * h, w, t1 * h, 0, t0, 1, t1);
    } else if (o.fillMethod == FillMethod::Radial360 && amount < 1) {
        if (amount <= 0) return;
        const bool cw = !o.fillFromEnd;
        const float end = amount * 360.0f;
        auto push = [&](Vec2 st) { v.push_back({{st.x * w, st.y * h}, st}); };
        // Builds a fan around the centre, adding each corner the sweep has passed so the outline
        // follows the square. An amount of 0.5 ends at 180 degrees: centre, 0, 45, 135 and 180
        // make five vertices and three triangles. A full amount takes the plain quad instead.
        push({0.5f, 0.5f});
        push(RadialEdgePoint(0, cw));
        for (float corner : {45.0f, 135.0f, 225.0f, 315.0f})
            if (corner < end) push(RadialEdgePoint(corner, cw));
        push(RadialEdgePoint(end, cw));
        for (int i = 1; i + 1 < int(v.size()); ++i) {
            idx.push_back(0);
            idx.push_back(i);
            idx.push_back(i + 1);
        }
    } else {
        quad(0, 0, w, h, 0, 0, 1, 1);
    }
    EmitSprite(sprite, dest, color, o, v, idx);
}

void DrawList::EmitSprite(const Sprite& sprite, const Rect& dest, Color color,
                          const SpriteDrawOptions& o, const std::vector<LocalVertex>& verts,
                          const std::vector<int>& indices) {
    // The clip holds for this sprite alone, and is popped below even when Begin finds everything
    // hidden.
    if (o.clip) PushClip(*o.clip);
    const Rect su = sprite.uvRect();
    const Rgba8 c = ToRgba8(color);
    const Vec2 pivot{o.pivot.x * dest.width, o.pivot.y * dest.height};
    const float rad = o.rotation * kDeg2Rad;
    const float cs = std::cos(rad), sn = std::sin(rad);
    const bool rotated = o.rotation != 0;
    if (Begin(sprite.texture.get(), int(verts.size()), &sprite.texture)) {
        const int base = int(vertices_.size());
        for (const LocalVertex& lv : verts) {
            Vec2 p = lv.pos;
            if (rotated) {
                const Vec2 d = p - pivot;
                // The signs suit y pointing down: at 90 degrees the offset (1, 0) becomes (0, -1),
                // from right to up, which is counter-clockwise on screen.
                p = pivot + Vec2{d.x * cs + d.y * sn, -d.x * sn + d.y * cs};
            }
            // Flipping changes the texture fraction and not the position, so a partly filled
            // sprite keeps its place and shows the mirrored part of the picture.
            const float s = o.flipX ? 1 - lv.st.x : lv.st.x;
            const float t = o.flipY ? 1 - lv.st.y : lv.st.y;
            // Two nested mappings: the fraction goes into o.uv, then into the sprite's own
            // rectangle. With o.uv.x and width both 0.5, s = 0.5 lands at 0.75 of the sprite.
            const Vec2 uv{su.x + (o.uv.x + s * o.uv.width) * su.width,
                          su.y + (o.uv.y + t * o.uv.height) * su.height};
            vertices_.push_back({{dest.x + p.x, dest.y + p.y}, c, uv});
        }
        for (int i : indices) indices_.push_back(base + i);
    }
    if (o.clip) PopClip();
}

void DrawList::DrawText(std::string_view utf8, float fontSize, Color color, const Rect& rect,
                        TextAlignment alignment, bool wrap, float lineSpacing) {
    if (!drawsPixels_ || utf8.empty()) return;
    Font* font = FontLibrary::Get(fontSize);
    if (!font) {
        const Vec2 size = MeasureText(utf8, fontSize, wrap ? rect.width : 0);
        DrawRect({rect.x, rect.y, std::min(size.x, rect.width), std::min(size.y, rect.height)},
                 kMissingFontColor);
        return;
    }
    const TextBlock block = TextLayout::Layout(*font, utf8, rect, alignment, wrap, lineSpacing);
    for (const PlacedGlyph& pg : block.glyphs) {
        const Glyph& g = *pg.glyph;
        // Read after Layout, since rasterising new glyphs can make a page grow and an earlier
        // height would be stale.
        const float tw = float(g.texture->width()), th = float(g.texture->height());
        const Rect& tr = g.textureRect;
        const Vec2 p[4] = {pg.topLeft,
                           {pg.topLeft.x + tr.width, pg.topLeft.y},
                           {pg.topLeft.x + tr.width, pg.topLeft.y + tr.height},
                           {pg.topLeft.x, pg.topLeft.y + tr.height}};
        const Vec2 uv[4] = {{tr.x / tw, tr.y / th},
                            {(tr.x + tr.width) / tw, tr.y / th},
                            {(tr.x + tr.width) / tw, (tr.y + tr.height) / th},
                            {tr.x / tw, (tr.y + tr.height) / th}};
        DrawQuad(g.texture, p, uv, color);
    }
}

Vec2 DrawList::MeasureText(std::string_view utf8, float fontSize, float maxWidth,
                           float lineSpacing) const {
    if (Font* font = FontLibrary::Get(fontSize))
        return TextLayout::Measure(*font, utf8, maxWidth, lineSpacing);
    // No font: a rough box so layouts still have a size.
    const float chars = float(utf8.size());
    // Counts bytes, so text outside ASCII measures wider. For 20 bytes at size 10, w is 120; a
    // maxWidth of 50 gives ceil(2.4) = 3 lines and the box {50, 36}.
    const float w = chars * fontSize * 0.6f;
    if (maxWidth > 0 && w > maxWidth) return {maxWidth, std::ceil(w / maxWidth) * fontSize * 1.2f};
    return {w, fontSize * 1.2f};
}

}  // namespace ef
