#include "engine/render/Texture.hpp"

#include <algorithm>
#include <cstring>

#include "engine/core/Log.hpp"
#include "engine/render/RenderBackend.hpp"

namespace ef {
namespace {
uint64_t gNextTextureId = 1;
}

Texture::Texture(Image image, std::string debugName)
    : image_(std::move(image)), debugName_(std::move(debugName)), id_(gNextTextureId++) {}

Texture::~Texture() {
    RenderBackend::ForgetTextureEverywhere(id_);
}

const Image& Texture::image() const {
    EnsurePixels();
    return image_;
}

void Texture::DropPixels() const {
    if (!source_ || image_.pixels.empty()) return;
    image_.pixels = {};  // width and height stay: they are the texture's size
}

void Texture::EnsurePixels() const {
    if (!source_ || !image_.pixels.empty() || image_.empty()) return;
    Result<Image> again = source_->Rebuild();
    if (again && again->width == image_.width && again->height == image_.height) {
        image_.pixels = std::move(again->pixels);
        return;
    }
    // The file changed or went away since: a transparent texture of the same size, said once.
    log::Errorf("Texture '{}' could not be made again from its source, it shows blank: {}",
                debugName_,
                again ? fmt::format("it is {} x {} now, not {} x {}", again->width, again->height,
                                    image_.width, image_.height)
                      : again.error());
    image_.pixels.assign(size_t(image_.width) * image_.height * 4, 0);
}

void Texture::Blit(const Image& src, int x, int y) {
    EnsurePixels();
    const int x0 = std::max(0, x), y0 = std::max(0, y);
    const int x1 = std::min(image_.width, x + src.width),
              y1 = std::min(image_.height, y + src.height);
    if (x0 >= x1 || y0 >= y1) return;
    for (int row = y0; row < y1; ++row) {
        const uint8_t* from = &src.pixels[(size_t(row - y) * src.width + (x0 - x)) * 4];
        uint8_t* to = &image_.pixels[(size_t(row) * image_.width + x0) * 4];
        std::memcpy(to, from, size_t(x1 - x0) * 4);
    }
    ++version_;
    changes_.push_back({version_, {x0, y0, x1 - x0, y1 - y0}});
    if (changes_.size() > kRememberedChanges) changes_.pop_front();
}

void Texture::GrowTo(int height) {
    if (height <= image_.height) return;
    EnsurePixels();
    image_.pixels.resize(size_t(image_.width) * height * 4);  // new rows: zero, transparent
    image_.height = height;
    ++version_;
    changes_.clear();  // the size changed: nothing short of the whole texture will do
}

std::optional<std::vector<TexturePatch>> Texture::ChangesSince(uint64_t version) const {
    if (version >= version_) return std::vector<TexturePatch>{};
    // Every version after `version` must be remembered; they are consecutive, oldest first.
    if (changes_.empty() || changes_.front().version > version + 1) return std::nullopt;
    std::vector<TexturePatch> patches;
    for (const Change& c : changes_)
        if (c.version > version) patches.push_back(c.patch);
    return patches;
}

}  // namespace ef
