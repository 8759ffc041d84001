/*
 * Draws textured triangles through an SDL_Renderer and keeps, under each texture's id, an SDL copy
 * that follows the engine's texture by version number. Two factories choose the target, a window
 * or a surface in memory, and whether surface_ is set steers the later differences between them.
 * BeginFrame opens a frame by measuring and clearing the target; SetClip and DrawTriangles follow,
 * then ReadPixels or Present. DrawTriangles goes through Prepare, which makes or updates the copy
 * on demand, while ForgetTexture and a device reset drop copies from the same map.
 */
#include "engine/render/SdlRenderBackend.hpp"

#include <SDL.h>

#include <cstddef>
#include <cstdlib>
#include <filesystem>

#include "engine/core/Log.hpp"
#include "engine/render/SdlWindow.hpp"

namespace ef {

// DrawTriangles hands the Vertex array to SDL by a cast, without copying, so the size and these
// three offsets must agree with SDL_Vertex. A field added or moved on one side stops the build
// here instead of garbling the geometry.
static_assert(sizeof(Vertex) == sizeof(SDL_Vertex));
static_assert(offsetof(Vertex, position) == offsetof(SDL_Vertex, position));
static_assert(offsetof(Vertex, color) == offsetof(SDL_Vertex, color));
static_assert(offsetof(Vertex, uv) == offsetof(SDL_Vertex, tex_coord));

namespace {

// Whether the machine has a graphics device that OpenGL could draw with: a kernel render node or
// NVIDIA's device file. Without one, Mesa's OpenGL is llvmpipe, a rasteriser on the CPU that
// maps libLLVM into the process (54 MiB resident of the 160 a level's window took under Xvfb)
// and compiles shaders at start, while SDL's own software renderer draws the same frames in
// less time and memory.
bool HasGraphicsDevice() {
#if defined(__linux__)
    // With an error_code, a missing /dev/dri gives an empty listing instead of an exception, and
    // the check for NVIDIA's file then decides.
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("renderD") || name.starts_with("card")) return true;
    }
    return std::filesystem::exists("/dev/nvidia0", ec);
#else
    // Nothing is probed on other platforms, so CreateForWindow goes straight to the accelerated
    // renderer there.
    return true;
#endif
}

}  // namespace

// Makes up to three attempts, each only while renderer is still null: software when no device is
// found, then accelerated, then software again. Only the failure of the last one reaches the
// caller.
Result<std::unique_ptr<SdlRenderBackend>> SdlRenderBackend::CreateForWindow(SdlWindow& window,
                                                                            bool vsync) {
    const Uint32 vsyncFlag = vsync ? Uint32(SDL_RENDERER_PRESENTVSYNC) : 0u;
    SDL_Renderer* renderer = nullptr;
    // A renderer named in SDL_RENDER_DRIVER is the player's choice and is left to SDL.
    if (!std::getenv("SDL_RENDER_DRIVER") && !HasGraphicsDevice()) {
        // SDL would otherwise show the software renderer's window surface through an OpenGL
        // texture, loading llvmpipe after all; the environment variable still wins.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        renderer =
            SDL_CreateRenderer(window.handle(), -1, Uint32(SDL_RENDERER_SOFTWARE) | vsyncFlag);
        if (renderer)
            log::Infof("No graphics device: the window is drawn by SDL's software renderer");
    }
    if (!renderer)
        renderer =
            SDL_CreateRenderer(window.handle(), -1, Uint32(SDL_RENDERER_ACCELERATED) | vsyncFlag);
    // The warning is logged before the next attempt, which could replace SDL's error text. That
    // attempt asks for no vsync, so the flags read back below, not the `vsync` argument, tell what
    // the window got.
    if (!renderer) {
        log::Warningf("No accelerated renderer ({}); drawing the window in software",
                      SDL_GetError());
        renderer = SDL_CreateRenderer(window.handle(), -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer)
        return Fail(std::string("cannot create a renderer for the window: ") + SDL_GetError());
    // Zeroed first, so that a failed query leaves name null and "?" stands in for it in the log
    // and the backend's name.
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    log::Infof("Renderer: {}{}", info.name ? info.name : "?",
               (info.flags & SDL_RENDERER_PRESENTVSYNC) ? " (vsync)" : "");
    // The null surface marks a window backend. It owns the renderer but not the window, which has
    // to outlive it.
    return std::unique_ptr<SdlRenderBackend>(new SdlRenderBackend(
        renderer, nullptr, std::string("sdl-window/") + (info.name ? info.name : "?")));
}

Result<std::unique_ptr<SdlRenderBackend>> SdlRenderBackend::CreateSoftware(int width, int height) {
    if (width <= 0 || height <= 0) return Fail("software surface size must be positive");
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return Fail(std::string("cannot create a software surface: ") + SDL_GetError());
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    // No backend exists yet to own the surface, so it is freed here.
    if (!renderer) {
        SDL_FreeSurface(surface);
        return Fail(std::string("cannot create the software renderer: ") + SDL_GetError());
    }
    return std::unique_ptr<SdlRenderBackend>(
        new SdlRenderBackend(renderer, surface, "sdl-software"));
}

// Takes ownership of the renderer and, when given, the surface. The blend mode set here governs
// triangles drawn without a texture; textured ones use the mode Prepare sets on their copy.
// Measuring now gives outputWidth and outputHeight values before the first BeginFrame.
SdlRenderBackend::SdlRenderBackend(SDL_Renderer* renderer, SDL_Surface* surface, std::string name)
    : renderer_(renderer), surface_(surface), name_(std::move(name)) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    RefreshOutputSize();
}

// The order matters: destroying the renderer also frees its textures, so they go first, and the
// surface goes last because the software renderer draws into it.
SdlRenderBackend::~SdlRenderBackend() {
    for (auto& [id, up] : textures_) SDL_DestroyTexture(up.texture);
    SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

void SdlRenderBackend::RefreshOutputSize() {
    if (SDL_GetRendererOutputSize(renderer_, &width_, &height_) != 0 && surface_) {
        width_ = surface_->w;
        height_ = surface_->h;
    }
}

void SdlRenderBackend::BeginFrame(Color clear) {
    // Measured every frame, since the window may have changed size since the last one.
    RefreshOutputSize();
    // A clip left by the previous frame would otherwise cut off this frame's triangles.
    SDL_RenderSetClipRect(renderer_, nullptr);
    const Rgba8 c = ToRgba8(clear);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, 255);
    SDL_RenderClear(renderer_);
}

// The rectangle stays in force until the next SetClip or BeginFrame; null lifts it.
void SdlRenderBackend::SetClip(const IntRect* clip) {
    if (!clip) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    const SDL_Rect r{clip->x, clip->y, clip->width, clip->height};
    SDL_RenderSetClipRect(renderer_, &r);
}

// Returns an up-to-date SDL copy of the texture, or null when none can be created. With a copy at
// version 3 and the texture at 5, it uploads just the patches ChangesSince(3) lists, or the whole
// image when it gives no list.
SDL_Texture* SdlRenderBackend::Prepare(const Texture& texture) {
    // An unknown id gets an empty entry here, with a null texture and version 0. The failure path
    // below erases it again, after which `up` no longer refers to anything.
    Uploaded& up = textures_[texture.id()];
    if (up.texture && up.version == texture.version()) return up.texture;
    // Clearing the entry also sets its version back to 0, so the new texture gets a full upload
    // and not patches over undefined contents.
    if (up.texture && (up.width != texture.width() || up.height != texture.height())) {
        SDL_DestroyTexture(up.texture);  // the texture grew: a new copy of the new size
        up = {};
    }
    if (!up.texture) {
        up.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                       texture.width(), texture.height());
        if (!up.texture) {
            log::Errorf("Texture '{}' ({}x{}) could not be created: {}", texture.debugName(),
                        texture.width(), texture.height(), SDL_GetError());
            textures_.erase(texture.id());
            return nullptr;
        }
        up.width = texture.width();
        up.height = texture.height();
        SDL_SetTextureBlendMode(up.texture, SDL_BLENDMODE_BLEND);
        // Filtering is read only when the copy is made; changing linearFiltering later does not
        // affect a copy that exists.
        SDL_SetTextureScaleMode(
            up.texture, texture.linearFiltering ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    }
    const int pitch = texture.width() * 4;
    const std::optional<std::vector<TexturePatch>> patches =
        up.version > 0 ? texture.ChangesSince(up.version) : std::nullopt;
    if (patches) {
        for (const TexturePatch& p : *patches) {
            const SDL_Rect r{p.x, p.y, p.width, p.height};
            // The source pitch stays that of the whole image, because a patch's rows lie a full
            // image row apart. In a texture 256 pixels wide the pitch is 1024, so a patch at x 10,
            // y 3 starts at byte 3 * 1024 + 10 * 4 = 3112.
            SDL_UpdateTexture(up.texture, &r,
                              texture.image().pixels.data() + size_t(p.y) * pitch + size_t(p.x) * 4,
                              pitch);
        }
    } else {
        SDL_UpdateTexture(up.texture, nullptr, texture.image().pixels.data(), pitch);
    }
    // From here on Prepare returns early until the version changes. The pixels may be dropped only
    // now, as the uploads above read them.
    up.version = texture.version();
    texture.DropPixels();  // when it has a source: the renderer's copy is the one that draws
    return up.texture;
}

void SdlRenderBackend::DrawTriangles(const Texture* texture, const Vertex* vertices,
                                     int vertexCount, const int* indices, int indexCount) {
    SDL_Texture* t = texture ? Prepare(*texture) : nullptr;
    // Passing null on would draw the shape in plain vertex colours, so a texture that could not be
    // created skips the draw.
    if (texture && !t) return;
    SDL_RenderGeometry(renderer_, t, reinterpret_cast<const SDL_Vertex*>(vertices), vertexCount,
                       indices, indexCount);
}

// `out` is replaced only on success and keeps its old contents on failure. In a window, read
// before Present, since SDL does not promise what the back buffer holds afterwards.
bool SdlRenderBackend::ReadPixels(Image& out) {
    Image image(width_, height_);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, image.pixels.data(),
                             width_ * 4) != 0) {
        log::Errorf("Reading the frame's pixels failed: {}", SDL_GetError());
        return false;
    }
    // The frame is what the player sees: opaque, whatever the target's alpha channel holds.
    for (size_t i = 3; i < image.pixels.size(); i += 4) image.pixels[i] = 255;
    out = std::move(image);
    return true;
}

// SDL queues draw commands. A surface has nothing to show, so flushing is enough to get the queued
// drawing into its pixels.
void SdlRenderBackend::Present() {
    if (surface_)
        SDL_RenderFlush(renderer_);
    else
        SDL_RenderPresent(renderer_);
}

void SdlRenderBackend::OnSdlEvent(const SDL_Event& event) {
    if (event.type != SDL_RENDER_DEVICE_RESET) return;
    log::Warningf("The renderer lost its textures; {} are uploaded again", textures_.size());
    // With the map empty, the next Prepare of each texture starts from version 0 and uploads the
    // whole image.
    for (auto& [id, up] : textures_) SDL_DestroyTexture(up.texture);
    textures_.clear();
}

// An id may have no copy, because it was never drawn or a device reset dropped it; then there is
// nothing to do.
void SdlRenderBackend::ForgetTexture(uint64_t textureId) {
    auto it = textures_.find(textureId);
    if (it == textures_.end()) return;
    SDL_DestroyTexture(it->second.texture);
    textures_.erase(it);
}

}  // namespace ef
