#pragma once
// Texture: an image that backends draw from. The engine keeps the pixels in memory (they are
// small: sprite atlases and glyph pages) so any backend, created at any time, uploads them on
// first use and again whenever the version moves on. Textures are shared (std::shared_ptr);
// when the last owner lets go, every backend drops its copy.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/render/Image.hpp"

namespace ef {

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
    const Image& image() const { return image_; }
    const std::string& debugName() const { return debugName_; }

    // Copies `src` into the texture with its top-left corner at (x, y) (texture pixels).
    void Blit(const Image& src, int x, int y);
    // Smooth sampling when scaled (sprites); glyph pages and pixel art may want it off.
    bool linearFiltering = true;

  private:
    Image image_;
    std::string debugName_;
    uint64_t id_;
    uint64_t version_ = 1;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace ef
