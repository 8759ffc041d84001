#pragma once
// TextureAtlas: packs many small images into a few large texture pages (shelf packing), so
// sprites and glyphs from different files share a texture and draw in one batch. Each image
// is stored with a one-pixel border copied from its own edge, so smooth sampling never picks
// up a neighbour. Images larger than a page's packing limit are refused; callers give those a
// texture of their own.
#include <optional>
#include <string>
#include <vector>

#include "engine/render/Texture.hpp"

namespace ef {

struct AtlasSlot {
    TexturePtr texture;
    Rect rect;  // texture pixels, top-left origin, without the border
};

class TextureAtlas {
  public:
    // pageSize: texture pixels per side. maxImageSize: images wider or taller are refused.
    TextureAtlas(std::string name, int pageSize, int maxImageSize);

    std::optional<AtlasSlot> Add(const Image& image);
    const std::vector<TexturePtr>& pages() const { return pageTextures_; }
    void Clear();
    // Sampling of new pages (existing pages keep theirs).
    bool linearFiltering = true;

  private:
    struct Shelf {
        int y = 0, height = 0, x = 0;
    };
    struct Page {
        TexturePtr texture;
        std::vector<Shelf> shelves;
        int nextY = 0;
    };
    bool Place(Page& page, int w, int h, int& outX, int& outY);

    std::string name_;
    int pageSize_;
    int maxImageSize_;
    std::vector<Page> pages_;
    std::vector<TexturePtr> pageTextures_;
};

}  // namespace ef
