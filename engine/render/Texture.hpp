#pragma once
// Texture: an image that backends draw from. The engine keeps the pixels in memory (they are
// small: sprite atlases and glyph pages) so any backend, created at any time, uploads them on
// first use and again whenever the version moves on: only the parts that changed, when the
// texture still remembers them (an atlas page gains one small picture at a time, and copying a
// whole 16 MiB page for each cost the home screen's first frame a dozen page uploads).
// Textures are shared (std::shared_ptr); when the last owner lets go, every backend drops its
// copy. A texture that knows where its pixels come from (a TextureSource: the art file it was
// drawn from) lets go of them once a backend has its copy, and makes them again from the source
// when one is needed later (another backend, a backend that lost its copies).
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Result.hpp"
#include "engine/render/Image.hpp"

namespace ef {

// Makes a texture's pixels again, the same bytes as the first time.
class TextureSource {
  public:
    virtual ~TextureSource() = default;
    virtual Result<Image> Rebuild() const = 0;
};

struct TexturePatch {
    int x = 0, y = 0, width = 0, height = 0;  // texture pixels, top-left origin
};

class Texture {
  public:
    explicit Texture(Image image, std::string debugName = {});
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    uint64_t id() const { return id_; }
    // Bumped by every change of the pixels; backends re-upload when it differs from theirs.
    uint64_t version() const { return version_; }
    int width() const { return image_.width; }
    int height() const { return image_.height; }
    // Made again from the source when they were let go.
    const Image& image() const;
    // Where the pixels come from; with one, DropPixels lets them go.
    void SetSource(std::unique_ptr<TextureSource> source) { source_ = std::move(source); }
    bool hasSource() const { return source_ != nullptr; }
    // Frees the pixels of a texture with a source (a backend calls it once it holds a copy).
    void DropPixels() const;
    bool holdsPixels() const { return !image_.pixels.empty(); }
    const std::string& debugName() const { return debugName_; }

    // Copies `src` into the texture with its top-left corner at (x, y) (texture pixels).
    void Blit(const Image& src, int x, int y);
    // The regions changed after `version`, oldest first, when the texture remembers every change
    // since; nothing when it has forgotten some, and then the whole texture has to be uploaded.
    std::optional<std::vector<TexturePatch>> ChangesSince(uint64_t version) const;
    static constexpr size_t kRememberedChanges = 64;
    // Adds transparent rows at the bottom up to `height` texture pixels (an atlas page that
    // fills up): what is there keeps its pixel place, backends make their copy anew.
    void GrowTo(int height);
    // Smooth sampling when scaled (sprites); glyph pages and pixel art may want it off.
    bool linearFiltering = true;

  private:
    void EnsurePixels() const;

    mutable Image image_;  // its pixels come and go with DropPixels and image()
    std::unique_ptr<TextureSource> source_;
    std::string debugName_;
    uint64_t id_;
    uint64_t version_ = 1;
    struct Change {
        uint64_t version;  // the version the change made
        TexturePatch patch;
    };
    std::deque<Change> changes_;  // the last kRememberedChanges, oldest first
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace ef
