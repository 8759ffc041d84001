#pragma once
// RenderBackend: what the drawing code needs from a graphics API, in output pixels (top-left
// origin, y down). Two kinds: SdlRenderBackend (a window, or a software surface for headless
// screenshots) and NullRenderBackend (headless, draws nothing).
// Backends upload Textures on first use and drop their copies when a Texture dies.
#include <cstdint>

#include "engine/core/Math.hpp"
#include "engine/render/Image.hpp"
#include "engine/render/Texture.hpp"

namespace ef {

// One vertex of a triangle. Laid out like SDL's vertex so the SDL backend passes arrays as-is.
struct Vertex {
    Vec2 position;  // output pixels
    Rgba8 color;    // multiplies the texture
    Vec2 uv;        // texture-normalised, top-left origin
};

struct IntRect {
    int x = 0, y = 0, width = 0, height = 0;
    constexpr bool operator==(const IntRect&) const = default;
};

class RenderBackend {
  public:
    RenderBackend();
    virtual ~RenderBackend();
    RenderBackend(const RenderBackend&) = delete;
    RenderBackend& operator=(const RenderBackend&) = delete;

    virtual const char* name() const = 0;
    // False for the null backend: callers may skip building geometry.
    virtual bool drawsPixels() const = 0;
    virtual int outputWidth() const = 0;
    virtual int outputHeight() const = 0;

    virtual void BeginFrame(Color clear) = 0;
    // Limits drawing to `clip` (output pixels); nullptr lifts the limit.
    virtual void SetClip(const IntRect* clip) = 0;
    // Indexed triangles; a null texture draws the vertex colours alone.
    virtual void DrawTriangles(const Texture* texture, const Vertex* vertices, int vertexCount,
                               const int* indices, int indexCount) = 0;
    // The pixels drawn so far this frame (before Present). False when there are none.
    virtual bool ReadPixels(Image& out) = 0;
    // Whether ReadPixels still gives the last frame after Present (a software surface does; a
    // window's buffers do not).
    virtual bool keepsLastFrame() const { return false; }
    virtual void Present() = 0;

    // Called by ~Texture.
    static void ForgetTextureEverywhere(uint64_t textureId);

  protected:
    virtual void ForgetTexture(uint64_t /*textureId*/) {}
};

}  // namespace ef
