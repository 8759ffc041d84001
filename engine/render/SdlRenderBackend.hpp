#pragma once
// SdlRenderBackend: SDL2's renderer, either in a window (hardware when there is one, vsync on
// request) or on a software surface (headless screenshots: the software rasteriser gives the
// same bytes on every run and needs no display). Triangles go to SDL_RenderGeometry.
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/core/Result.hpp"
#include "engine/render/RenderBackend.hpp"
#include "engine/render/SdlEventListener.hpp"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace ef {

class SdlWindow;

// It listens to the display's events for a lost device (SDL_RENDER_DEVICE_RESET: every texture
// gone), after which each texture is uploaded anew, its pixels made again from its source when
// it let them go.
class SdlRenderBackend final : public RenderBackend, public SdlEventListener {
  public:
    static Result<std::unique_ptr<SdlRenderBackend>> CreateForWindow(SdlWindow& window, bool vsync);
    static Result<std::unique_ptr<SdlRenderBackend>> CreateSoftware(int width, int height);
    ~SdlRenderBackend() override;

    const char* name() const override { return name_.c_str(); }
    bool drawsPixels() const override { return true; }
    int outputWidth() const override { return width_; }
    int outputHeight() const override { return height_; }
    bool isSoftware() const { return surface_ != nullptr; }
    bool keepsLastFrame() const override { return isSoftware(); }

    void BeginFrame(Color clear) override;
    void SetClip(const IntRect* clip) override;
    void DrawTriangles(const Texture* texture, const Vertex* vertices, int vertexCount,
                       const int* indices, int indexCount) override;
    bool ReadPixels(Image& out) override;
    void Present() override;
    void OnSdlEvent(const SDL_Event& event) override;

  protected:
    void ForgetTexture(uint64_t textureId) override;

  private:
    SdlRenderBackend(SDL_Renderer* renderer, SDL_Surface* surface, std::string name);
    SDL_Texture* Prepare(const Texture& texture);
    void RefreshOutputSize();

    struct Uploaded {
        SDL_Texture* texture = nullptr;
        uint64_t version = 0;
        int width = 0, height = 0;  // texture pixels
    };
    SDL_Renderer* renderer_;
    SDL_Surface* surface_;  // software target, owned; null in a window
    std::string name_;
    int width_ = 0, height_ = 0;
    std::unordered_map<uint64_t, Uploaded> textures_;
};

}  // namespace ef
