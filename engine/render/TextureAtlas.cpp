#include "engine/render/TextureAtlas.hpp"

#include <algorithm>

namespace ef {
namespace {
constexpr int kBorder = 1;       // texture pixels copied from the image's own edge
constexpr int kFirstRows = 256;  // texture pixels a new page starts with

// Clamped coordinates repeat the edge pixels outward, turning 3 x 2 into 5 x 4. The source must
// not be empty, or the clamp range would be inverted; Add refuses such images.
Image WithExtrudedBorder(const Image& src) {
    Image out(src.width + 2 * kBorder, src.height + 2 * kBorder);
    for (int y = 0; y < out.height; ++y) {
        const int sy = std::clamp(y - kBorder, 0, src.height - 1);
        for (int x = 0; x < out.width; ++x) {
            const int sx = std::clamp(x - kBorder, 0, src.width - 1);
            out.Set(x, y, src.At(sx, sy));
        }
    }
    return out;
}
}  // namespace

// The limit is capped so that an image plus its border always fits an empty page.
TextureAtlas::TextureAtlas(std::string name, int pageSize, int maxImageSize)
    : name_(std::move(name)),
      pageSize_(pageSize),
      maxImageSize_(std::min(maxImageSize, pageSize - 2 * kBorder)) {}

// Slots already handed out share ownership of their textures, so these outlive the clearing.
void TextureAtlas::Clear() {
    pages_.clear();
    pageTextures_.clear();
}

// w and h include the border. Outputs are written only on success.
bool TextureAtlas::Place(Page& page, int w, int h, int& outX, int& outY) {
    // Best-fitting existing shelf first (least wasted height), then a new shelf.
    Shelf* best = nullptr;
    for (Shelf& s : page.shelves)
        if (s.height >= h && s.x + w <= pageSize_ && (!best || s.height < best->height)) best = &s;
    // Accepts a shelf up to about half again as tall as needed: for h = 10, up to 17. A taller one
    // wastes too much and is used only when no new shelf fits.
    if (best && best->height <= h + h / 2 + 2) {
        outX = best->x;
        outY = best->y;
        best->x += w;
        return true;
    }
    if (page.nextY + h <= pageSize_) {
        page.shelves.push_back({page.nextY, h, w});
        outX = 0;
        outY = page.nextY;
        page.nextY += h;
        return true;
    }
    if (best) {
        outX = best->x;
        outY = best->y;
        best->x += w;
        return true;
    }
    return false;
}

std::optional<AtlasSlot> TextureAtlas::Add(const Image& image) {
    if (image.empty() || image.width > maxImageSize_ || image.height > maxImageSize_)
        return std::nullopt;
    const int w = image.width + 2 * kBorder, h = image.height + 2 * kBorder;
    int x = 0, y = 0;
    Page* target = nullptr;
    for (Page& p : pages_)
        if (Place(p, w, h, x, y)) {
            target = &p;
            break;
        }
    if (!target) {
        Page page;
        page.texture = std::make_shared<Texture>(Image(pageSize_, std::min(pageSize_, kFirstRows)),
                                                 name_ + " page " + std::to_string(pages_.size()));
        page.texture->linearFiltering = linearFiltering;
        pages_.push_back(std::move(page));
        pageTextures_.push_back(pages_.back().texture);
        target = &pages_.back();
        if (!Place(*target, w, h, x, y)) return std::nullopt;
    }
    // Pages are as tall as their shelves need, doubling as they fill, so a page with a few
    // pictures costs a few rows, not a whole square (twice over once a window holds its copy).
    int rows = target->texture->height();
    while (rows < y + h) rows = std::min(pageSize_, rows * 2);
    target->texture->GrowTo(rows);
    target->texture->Blit(WithExtrudedBorder(image), x, y);
    return AtlasSlot{target->texture, Rect{float(x + kBorder), float(y + kBorder),
                                           float(image.width), float(image.height)}};
}

}  // namespace ef
