#pragma once
// DrawList: immediate-mode drawing in output pixels (top-left origin, y down), batched.
//
// World renderers and the interface canvas both draw through it; the interface calls it from
// its overlay pass (RenderSystem::AddOverlayPass), or on any backend of its own in tests.
// Consecutive draws that share a texture and a clip rectangle go to the backend as one batch
// of triangles, so draw atlas-packed sprites together where order allows.
// Rotations are degrees counter-clockwise as seen on screen. On a backend that draws nothing
// (NullRenderBackend) every draw returns at once; MeasureText still measures.
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "engine/render/RenderBackend.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/render/TextLayout.hpp"

namespace ef {

enum class FillMethod {
    None,
    Horizontal,  // from the left (fillFromEnd: from the right)
    Vertical,    // from the bottom (fillFromEnd: from the top)
    Radial360,   // from the top, clockwise (fillFromEnd: counter-clockwise)
};

struct SpriteDrawOptions {
    Rect uv{0, 0, 1, 1};     // part of the sprite to show, normalised, top-left origin
    float rotation = 0;      // degrees counter-clockwise on screen, about the pivot
    Vec2 pivot{0.5f, 0.5f};  // normalised over the destination, top-left origin
    bool flipX = false, flipY = false;
    FillMethod fillMethod = FillMethod::None;
    float fillAmount = 1;  // 0..1
    bool fillFromEnd = false;
    // Nine-slice with the sprite's border: corners keep their size (source pixels times
    // sliceScale output pixels), edges and centre stretch.
    bool sliced = false;
    float sliceScale = 1;
    std::optional<Rect> clip;  // output pixels; intersected with the current clip
};

struct DrawListStats {
    int batches = 0;
    int triangles = 0;
};

class DrawList {
  public:
    explicit DrawList(RenderBackend& backend);
    ~DrawList();
    DrawList(const DrawList&) = delete;
    DrawList& operator=(const DrawList&) = delete;

    RenderBackend& backend() const { return backend_; }
    bool drawsPixels() const { return drawsPixels_; }
    float width() const { return float(backend_.outputWidth()); }
    float height() const { return float(backend_.outputHeight()); }

    void DrawRect(const Rect& rect, Color color);
    void DrawRectOutline(const Rect& rect, Color color, float thickness = 1);
    void DrawLine(Vec2 from, Vec2 to, float width, Color color);
    void DrawSprite(const Sprite& sprite, const Rect& dest, Color color = Color::White(),
                    const SpriteDrawOptions& options = {});
    // fontSize in pixels. Text that does not fit is not clipped (push a clip to cut it).
    void DrawText(std::string_view utf8, float fontSize, Color color, const Rect& rect,
                  TextAlignment alignment = TextAlignment::UpperLeft, bool wrap = true,
                  float lineSpacing = 1);
    // Pixels the text takes; maxWidth > 0 wraps as DrawText does.
    Vec2 MeasureText(std::string_view utf8, float fontSize, float maxWidth = 0,
                     float lineSpacing = 1) const;

    // Corners in order top-left, top-right, bottom-right, bottom-left (any shape).
    void DrawQuad(const Texture* texture, const Vec2 corners[4], const Vec2 uvs[4], Color color);
    void DrawTriangles(const Texture* texture, std::span<const Vertex> vertices,
                       std::span<const int> indices);

    // Clips nest: each push intersects with the one below.
    void PushClip(const Rect& rect);
    void PopClip();
    std::optional<IntRect> currentClip() const;

    // Sends the pending batch to the backend (also done before a clip or texture change).
    void Flush();
    const DrawListStats& stats() const { return stats_; }
    void ResetStats() { stats_ = {}; }

  private:
    struct LocalVertex {
        Vec2 pos;  // pixels from the destination's top-left
        Vec2 st;   // 0..1 over the shown part of the sprite, top-left origin
    };
    // Prepares the batch for `texture`; false when the current clip hides everything. `owner`
    // keeps a texture alive until its batch is sent (a sprite may die before that).
    bool Begin(const Texture* texture, int vertexCount, const TexturePtr* owner = nullptr);
    void EmitSprite(const Sprite& sprite, const Rect& dest, Color color, const SpriteDrawOptions& o,
                    const std::vector<LocalVertex>& verts, const std::vector<int>& indices);

    RenderBackend& backend_;
    bool drawsPixels_;
    const Texture* texture_ = nullptr;
    // The batch texture's height when its vertices were normalised: an atlas page that grows
    // while the batch is open (a label laid out after another rasterised new glyphs) would
    // otherwise draw the earlier vertices from the wrong rows.
    int textureHeight_ = 0;
    TexturePtr textureOwner_;
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<IntRect> clips_;
    std::optional<IntRect> appliedClip_;
    bool clipApplied_ = false;
    DrawListStats stats_;
    std::vector<LocalVertex> scratchVerts_;
    std::vector<int> scratchIndices_;
};

}  // namespace ef
