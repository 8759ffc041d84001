/*
 * Draws each frame from two recorded moments. LateFrame stores where the renderers and the main
 * camera stand, and Render later blends those positions while DrawWorld culls, sorts and draws.
 * Overlays, screenshots and visibility callbacks then follow on the same picture. The draw list
 * refers to the backend, so code that replaces the backend drops the list first and builds a new
 * one. Lists that callbacks might change during a loop are copied before the loop starts.
 */
#include "engine/render/RenderSystem.hpp"

#include <algorithm>

#include "engine/core/Log.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Display.hpp"
#include "engine/render/NullRenderBackend.hpp"
#include "engine/render/RenderContext.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/SdlImageCodec.hpp"
#include "engine/render/SdlRenderBackend.hpp"
#include "engine/render/SortingLayers.hpp"
#include "engine/render/SpriteLibrary.hpp"
#include "engine/render/SpriteMask.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/time/Time.hpp"

namespace ef {
namespace {

// The newest system takes this over. A dying system clears it only if it still points at itself,
// so destroying an older one leaves the newer one current.
RenderSystem* gCurrent = nullptr;

// Holds the sort keys of one visible renderer, so the layer name is looked up once instead of in
// every comparison.
struct DrawEntry {
    Renderer* renderer;
    int layer;
    int order;
    uint64_t sequence;
};

// Touching edges count as overlap, so a flat bound still passes: a rectangle ending at x = 5
// overlaps one starting at x = 5.
bool Overlaps(const Rect& a, const Rect& b) {
    return a.x <= b.x + b.width && a.x + a.width >= b.x && a.y <= b.y + b.height &&
           a.y + a.height >= b.y;
}

// The corners may change order when mapped to pixels, so min and max sort them again. Edges are
// rounded first and the size taken from them, which keeps masks that share a world edge joined:
// edges 10.4 and 20.6 give x 10 and width 11.
IntRect ScreenRectOf(const Camera& cam, const Rect& world) {
    const Vec2 a = cam.WorldToScreenPoint({world.x, world.y});
    const Vec2 b = cam.WorldToScreenPoint({world.x + world.width, world.y + world.height});
    const int x0 = int(std::lround(std::min(a.x, b.x))), x1 = int(std::lround(std::max(a.x, b.x)));
    const int y0 = int(std::lround(std::min(a.y, b.y))), y1 = int(std::lround(std::max(a.y, b.y)));
    return {x0, y0, x1 - x0, y1 - y0};
}

bool IsEmpty(const IntRect& r) {
    return r.width <= 0 || r.height <= 0;
}

// a minus b as up to four disjoint rectangles.
void Subtract(const IntRect& a, const IntRect& b, std::vector<IntRect>& out) {
    const int ax1 = a.x + a.width, ay1 = a.y + a.height, bx1 = b.x + b.width, by1 = b.y + b.height;
    if (b.x >= ax1 || bx1 <= a.x || b.y >= ay1 || by1 <= a.y) {
        out.push_back(a);
        return;
    }
    // The strips above and below take the full width of a, the side pieces only the shared rows,
    // so no corner is covered twice. With a 10x10 at the origin and b 4x4 at (2,3), the pieces are
    // 10x3, 10x3, 2x4 and 4x4: 84 pixels, which is 100 - 16.
    const int top = std::max(a.y, b.y), bottom = std::min(ay1, by1);
    if (b.y > a.y) out.push_back({a.x, a.y, a.width, b.y - a.y});
    if (by1 < ay1) out.push_back({a.x, by1, a.width, ay1 - by1});
    if (b.x > a.x) out.push_back({a.x, top, b.x - a.x, bottom - top});
    if (bx1 < ax1) out.push_back({bx1, top, ax1 - bx1, bottom - top});
}

// Clip rectangles covering the union of the masks (inside) and the rest of the screen
// (outside), each set disjoint so nothing is drawn twice.
void MaskRegions(const Camera& cam, IntRect screen, std::vector<IntRect>& inside,
                 std::vector<IntRect>& outside) {
    // Without a usable mask, inside stays empty and outside stays the whole screen, so inside-only
    // renderers draw nothing and outside-only ones draw everywhere.
    inside.clear();
    outside.assign(1, screen);
    std::vector<IntRect> pieces, next;
    for (SpriteMask* m : std::vector(SpriteMask::All())) {
        Rect world;
        if (!m->GetWorldBounds(world)) continue;
        const IntRect r = ScreenRectOf(cam, world);
        if (IsEmpty(r)) continue;
        pieces.assign(1, r);
        // Cuts away what earlier masks already cover. A mask lying wholly under them leaves no
        // pieces and adds nothing.
        for (const IntRect& have : inside) {
            next.clear();
            for (const IntRect& p : pieces) Subtract(p, have, next);
            pieces.swap(next);
        }
        inside.insert(inside.end(), pieces.begin(), pieces.end());
        next.clear();
        for (const IntRect& o : outside) Subtract(o, r, next);
        outside.swap(next);
    }
}

Rect ToRect(const IntRect& r) {
    return {float(r.x), float(r.y), float(r.width), float(r.height)};
}

}  // namespace

Result<std::unique_ptr<RenderSystem>> RenderSystem::CreateHeadless(int width, int height,
                                                                   bool software) {
    if (width <= 0 || height <= 0) return Fail("headless output size must be positive");
    if (!software)
        return std::make_unique<RenderSystem>(std::make_unique<NullRenderBackend>(width, height));
    auto backend = SdlRenderBackend::CreateSoftware(width, height);
    if (!backend) return Fail(backend.error());
    return std::make_unique<RenderSystem>(backend.take());
}

Result<std::unique_ptr<RenderSystem>> RenderSystem::CreateForDisplay(Display& display, bool vsync) {
    auto backend = SdlRenderBackend::CreateForWindow(display.window(), vsync);
    if (!backend) return Fail(backend.error());
    // The raw pointer has to be read before take() moves the backend out. The destructor removes
    // this listener again.
    display.AddEventListener(backend->get());
    return std::make_unique<RenderSystem>(backend.take());
}

// backend_ is declared before drawList_, so it is already set when the draw list takes its
// reference. The backend must not be null.
RenderSystem::RenderSystem(std::unique_ptr<RenderBackend> backend)
    : backend_(std::move(backend)), drawList_(std::make_unique<DrawList>(*backend_)) {
    gCurrent = this;
    // Until a camera is seen, assume the default one (half height 5 units) fills the output.
    SpriteLibrary::SetScreenPixelsPerUnit(float(backend_->outputHeight()) / 10.0f);
}

RenderSystem::~RenderSystem() {
    drawList_.reset();
    // The display has to stop sending events before the backend is freed, which happens after this
    // body when the members are destroyed.
    if (auto* sdl = dynamic_cast<SdlRenderBackend*>(backend_.get()); sdl && Display::Current())
        Display::Current()->RemoveEventListener(sdl);
    if (gCurrent == this) gCurrent = nullptr;
}

RenderSystem* RenderSystem::Current() {
    return gCurrent;
}

int RenderSystem::AddOverlayPass(std::function<void(DrawList&)> pass, int order) {
    const int id = nextOverlayId_++;
    // upper_bound lands behind passes of equal order: adding order 0 to {0, 0, 5} inserts at index
    // 2.
    auto it = std::upper_bound(overlays_.begin(), overlays_.end(), order,
                               [](int o, const OverlayPass& p) { return o < p.order; });
    overlays_.insert(it, {id, order, std::move(pass)});
    return id;
}

void RenderSystem::RemoveOverlayPass(int id) {
    std::erase_if(overlays_, [&](const OverlayPass& p) { return p.id == id; });
}

void RenderSystem::RequestScreenshot(std::string path, uint64_t frameNumber) {
    if (!backend_->drawsPixels()) {
        auto software =
            SdlRenderBackend::CreateSoftware(backend_->outputWidth(), backend_->outputHeight());
        // On failure the request is not queued, so screenshotsPending() does not stay true for a
        // picture that cannot be made.
        if (!software) {
            log::Errorf("Screenshot {} impossible: {}", path, software.error());
            return;
        }
        // The list must go while its old backend still exists; the replacement is then built on
        // the new one.
        drawList_.reset();
        backend_ = software.take();
        drawList_ = std::make_unique<DrawList>(*backend_);
    }
    screenshots_.push_back({std::move(path), frameNumber});
}

// With alpha 0.25 a move from 0 to 1 is drawn at 0.25, while a move from 0 to 3 exceeds
// kSnapDistance and is drawn at 3. A move of exactly kSnapDistance is still blended.
Vec2 RenderSystem::Between(Vec2 from, Vec2 to, float alpha) const {
    if (alpha >= 1 || (to - from).Length() > kSnapDistance) return to;
    return from + (to - from) * alpha;
}

void RenderSystem::LateFrame(float, float) {
    for (Renderer* r : Renderer::All()) {
        const Vec2 at = r->transform().position().xy();
        // A renderer seen for the first time gets its current position as the previous one too, so
        // it does not slide in from the origin.
        r->lastFramePosition_ = r->hasFramePosition_ ? r->framePosition_ : at;
        r->framePosition_ = at;
        r->hasFramePosition_ = true;
    }
    const Camera* camera = Camera::main();
    const Vec2 at = camera ? camera->transform().position().xy() : Vec2{};
    // When the main camera has changed, both positions start at the new camera, so the view cuts
    // to it instead of sweeping across.
    lastCameraPosition_ = camera == notedCamera_ ? cameraPosition_ : at;
    cameraPosition_ = at;
    notedCamera_ = camera;
}

void RenderSystem::Render(float alpha) {
    Camera* camera = Camera::main();
    backend_->BeginFrame(camera ? camera->backgroundColor : Color::Black());
    // The camera is put where it stood at alpha for the picture and back afterwards, so the
    // game never sees the drawn position.
    Vec3 cameraRest{};
    // The noted positions belong to notedCamera_. If another camera became main since LateFrame,
    // it is drawn where it stands.
    const bool moveCamera = camera && alpha < 1 && camera == notedCamera_;
    if (camera) {
        // The pixel size must be set before pixelsPerUnit() is read and before anything is mapped
        // to the screen.
        camera->SetPixelSize(backend_->outputWidth(), backend_->outputHeight());
        if (adaptArtResolution) SpriteLibrary::SetScreenPixelsPerUnit(camera->pixelsPerUnit());
        if (moveCamera) {
            cameraRest = camera->transform().position();
            const Vec2 drawn = Between(lastCameraPosition_, cameraPosition_, alpha);
            camera->transform().SetPosition({drawn.x, drawn.y, cameraRest.z});
        }
    }
    drawList_->ResetStats();
    DrawWorld(camera, alpha);
    if (moveCamera) camera->transform().SetPosition(cameraRest);
    // Iterating a copy lets a pass add or remove passes; such a change takes effect on the next
    // frame.
    for (const OverlayPass& pass : std::vector(overlays_)) pass.fn(*drawList_);
    // Flushing comes before the statistics and pixels are read, so both include the last batch.
    drawList_->Flush();
    backend_->SetClip(nullptr);
    stats_.batches = drawList_->stats().batches;
    stats_.triangles = drawList_->stats().triangles;
    TakeScreenshots();
    // Runs after drawing, and with the camera back in place, so what handlers change cannot alter
    // the picture just made.
    DispatchVisibility();
    backend_->Present();
}

void RenderSystem::DrawWorld(Camera* camera, float alpha) {
    std::vector<DrawEntry> entries;
    visibilityChanged_.clear();
    // The camera already stands at its blended position here, so culling uses the view that is
    // really drawn.
    const Rect view = camera ? camera->viewRect() : Rect{};
    for (Renderer* r : std::vector(Renderer::All())) {
        bool visible = false;
        Rect bounds;
        // A missing camera, a disabled or dying renderer, or one without bounds leaves visible
        // false, so a renderer that was on screen gets its OnBecameInvisible.
        if (camera && r->isActiveAndEnabled() && !r->IsDestroyRequested() &&
            r->GetWorldBounds(bounds))
            visible = Overlaps(bounds, view);
        if (visible)
            entries.push_back({r, SortingLayers::DrawIndexOf(r->sortingLayerName), r->sortingOrder,
                               r->creationSequence()});
        if (visible != r->visible_) {
            r->visible_ = visible;
            visibilityChanged_.push_back(r);
        }
    }
    stats_.visibleRenderers = int(entries.size());
    // Returns only after visibility and the renderer count are updated, so both also work on a
    // backend that draws nothing.
    if (!camera || !drawList_->drawsPixels()) return;

    // std::sort is not stable; the creation sequence as last key is what fixes the order of
    // otherwise equal renderers.
    std::sort(entries.begin(), entries.end(), [](const DrawEntry& a, const DrawEntry& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        return a.sequence < b.sequence;
    });
    std::vector<IntRect> inside, outside;
    const bool anyMasked = std::any_of(entries.begin(), entries.end(), [](const DrawEntry& e) {
        return e.renderer->maskInteraction != SpriteMaskInteraction::None;
    });
    if (anyMasked)
        MaskRegions(*camera, {0, 0, backend_->outputWidth(), backend_->outputHeight()}, inside,
                    outside);

    for (const DrawEntry& e : entries) {
        Renderer& r = *e.renderer;
        Vec2 shift{};
        // The shift is relative to the current position: last 0, now 1 and alpha 0.25 give 0.25 -
        // 1 = -0.75. A snapped move gives zero.
        if (alpha < 1 && r.hasFramePosition_)
            shift = Between(r.lastFramePosition_, r.framePosition_, alpha) - r.framePosition_;
        const RenderContext context{*drawList_, *camera, shift};
        switch (e.renderer->maskInteraction) {
            case SpriteMaskInteraction::None:
                e.renderer->Draw(context);
                break;
            case SpriteMaskInteraction::VisibleInsideMask:
            case SpriteMaskInteraction::VisibleOutsideMask:
                // The renderer is drawn once per rectangle. As the rectangles are disjoint, a
                // translucent pixel is blended only once.
                for (const IntRect& clip :
                     e.renderer->maskInteraction == SpriteMaskInteraction::VisibleInsideMask
                         ? inside
                         : outside) {
                    drawList_->PushClip(ToRect(clip));
                    e.renderer->Draw(context);
                    drawList_->PopClip();
                }
                break;
        }
    }
}

void RenderSystem::TakePendingScreenshotsNow() {
    if (screenshots_.empty()) return;
    const uint64_t frame = Time::FrameCount();
    // Every request is moved to the current frame, so TakeScreenshots, reached through Render
    // below, neither postpones nor drops it.
    for (Screenshot& s : screenshots_) s.frame = frame;
    Image pixels;
    if (backend_->keepsLastFrame() && backend_->ReadPixels(pixels)) {
        for (const Screenshot& s : screenshots_) {
            if (Status saved = SdlImageCodec::SavePng(pixels, s.path); !saved)
                log::Errorf("Screenshot not saved: {}", saved.error());
            else
                log::Infof("Screenshot of frame {} (the last one) written to {}", frame, s.path);
        }
        screenshots_.clear();
        return;
    }
    // Alpha 1 turns blending off. This is a full render, so overlay passes and visibility
    // callbacks run as well.
    Render(1.0f);
}

void RenderSystem::TakeScreenshots() {
    if (screenshots_.empty()) return;
    const uint64_t frame = Time::FrameCount();
    std::vector<Screenshot> later;
    Image pixels;
    bool haveFrame = false;
    for (Screenshot& s : screenshots_) {
        // At frame 60, a request for 100 waits, one for 50 is dropped with a warning, and one for
        // 60 or 0 is written now.
        if (s.frame != 0 && s.frame > frame) {
            later.push_back(std::move(s));
            continue;
        }
        if (s.frame != 0 && s.frame < frame) {
            log::Warningf("Screenshot {} of frame {} not taken: frame {} was already drawn", s.path,
                          s.frame, frame);
            continue;
        }
        // The pixels are read once and shared by all requests due this frame; only a failed read
        // is tried again for the next request.
        if (!haveFrame && !(haveFrame = backend_->ReadPixels(pixels))) {
            log::Errorf("Screenshot {} not taken: the {} backend has no pixels", s.path,
                        backend_->name());
            continue;
        }
        if (Status saved = SdlImageCodec::SavePng(pixels, s.path); !saved)
            log::Errorf("Screenshot not saved: {}", saved.error());
        else
            log::Infof("Screenshot of frame {} written to {}", frame, s.path);
    }
    screenshots_.swap(later);
}

void RenderSystem::DispatchVisibility() {
    // Creation order, so handlers run in the same order on every run.
    std::vector<Ref<Renderer>> changed;
    std::sort(visibilityChanged_.begin(), visibilityChanged_.end(),
              [](const Renderer* a, const Renderer* b) {
                  return a->creationSequence() < b->creationSequence();
              });
    // Refs are taken before any handler runs, so a renderer destroyed by an earlier handler comes
    // back null and is skipped.
    for (Renderer* r : visibilityChanged_) changed.emplace_back(r);
    visibilityChanged_.clear();
    std::vector<Component*> targets;
    for (const Ref<Renderer>& ref : changed) {
        Renderer* r = ref.Get();
        if (!r || r->IsDestroyRequested()) continue;
        const bool visible = r->isVisible();
        targets.clear();
        // The components are copied first because a handler may add one. If two renderers of an
        // object change, its components are called once for each.
        for (const auto& c : r->gameObject().components()) targets.push_back(c.get());
        for (Component* c : targets) {
            if (c->IsDestroyRequested()) continue;
            if (visible)
                c->OnBecameVisible();
            else
                c->OnBecameInvisible();
        }
    }
}

}  // namespace ef
