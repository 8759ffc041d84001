#pragma once
// RenderSystem: draws the world through the main camera, then the overlay passes (the
// interface), in the frame loop's Render phase.
//
// One frame: clear to the camera's background -> renderers that overlap the view, back to
// front (sorting layer, order, creation) with their masks applied -> overlay passes by
// ascending order -> requested screenshots -> visibility callbacks -> present.
// Interpolation: after every frame's LateFrame the system notes where each renderer and the
// main camera stand; a picture drawn at alpha < 1 (a display faster than the frames) puts them
// that far between the frame before and the last one. A move longer than kSnapDistance in
// one frame (a revive, a teleport) is drawn where it ends, never smeared across the jump.
// Backends: a window (CreateForDisplay), or headless (CreateHeadless): no drawing at all, or
// a software surface whose pixels are the same on every run. A screenshot requested from a
// headless system that draws nothing switches it to the software surface from then on.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Result.hpp"
#include "engine/render/DrawList.hpp"
#include "engine/render/RenderBackend.hpp"
#include "engine/runtime/Runtime.hpp"

namespace ef {

class Camera;
class Display;
class Renderer;

struct RenderStats {
    int visibleRenderers = 0;
    int batches = 0;
    int triangles = 0;
};

class RenderSystem final : public EngineSystem {
  public:
    static constexpr int kSystemOrder = 1000;  // after every system that moves things

    // width x height output pixels; `software`: draw into a software surface from the start.
    static Result<std::unique_ptr<RenderSystem>> CreateHeadless(int width = 1280, int height = 720,
                                                                bool software = false);
    static Result<std::unique_ptr<RenderSystem>> CreateForDisplay(Display& display,
                                                                  bool vsync = true);
    explicit RenderSystem(std::unique_ptr<RenderBackend> backend);
    ~RenderSystem() override;

    // The system drawing now (the last one created), or null.
    static RenderSystem* Current();

    static constexpr float kSnapDistance = 2.0f;  // world units per frame

    void LateFrame(float dt, float unscaledDt) override;
    void Render(float alpha) override;

    // Passes run every frame after the world, lowest order first (equal orders: first added
    // first). Returns an id for RemoveOverlayPass.
    int AddOverlayPass(std::function<void(DrawList&)> pass, int order = 0);
    void RemoveOverlayPass(int id);

    // Writes a PNG of frame `frameNumber` (Time::FrameCount() during that frame; 0: the next
    // frame drawn) to `path`.
    void RequestScreenshot(std::string path, uint64_t frameNumber = 0);
    bool screenshotsPending() const { return !screenshots_.empty(); }
    // Writes every screenshot still waiting for its frame now, from the last frame drawn (a run
    // that ended before that frame): the software surface still holds it; a window draws the
    // last frame again first.
    void TakePendingScreenshotsNow();
    // Pixels of the last frame drawn (software surface and window before present).
    bool ReadPixels(Image& out) { return backend_->ReadPixels(out); }

    RenderBackend& backend() { return *backend_; }
    int outputWidth() const { return backend_->outputWidth(); }
    int outputHeight() const { return backend_->outputHeight(); }
    const RenderStats& stats() const { return stats_; }

    // SVGs loaded after the main camera is known are rasterised at its resolution (on by default).
    bool adaptArtResolution = true;

  private:
    struct OverlayPass {
        int id;
        int order;
        std::function<void(DrawList&)> fn;
    };
    struct Screenshot {
        std::string path;
        uint64_t frame;
    };
    void DrawWorld(Camera* camera, float alpha);
    Vec2 Between(Vec2 from, Vec2 to, float alpha) const;
    void TakeScreenshots();
    void DispatchVisibility();

    std::unique_ptr<RenderBackend> backend_;
    std::unique_ptr<DrawList> drawList_;
    std::vector<OverlayPass> overlays_;
    int nextOverlayId_ = 1;
    std::vector<Screenshot> screenshots_;
    std::vector<Renderer*> visibilityChanged_;
    RenderStats stats_;
    Vec2 lastCameraPosition_{};
    Vec2 cameraPosition_{};
    const Camera* notedCamera_ = nullptr;
};

}  // namespace ef
