#pragma once
// NullRenderBackend: headless runs that need no pixels (tests, level proofs, the level
// checker). Reports an output size so cameras and the interface lay out as in a window.
#include "engine/render/RenderBackend.hpp"

namespace ef {

class NullRenderBackend final : public RenderBackend {
  public:
    NullRenderBackend(int width = 1280, int height = 720) : width_(width), height_(height) {}

    const char* name() const override { return "null"; }
    bool drawsPixels() const override { return false; }
    int outputWidth() const override { return width_; }
    int outputHeight() const override { return height_; }
    void BeginFrame(Color) override {}
    void SetClip(const IntRect*) override {}
    void DrawTriangles(const Texture*, const Vertex*, int, const int*, int) override {}
    bool ReadPixels(Image&) override { return false; }
    void Present() override {}

  private:
    int width_, height_;
};

}  // namespace ef
