#pragma once
// ArtPath: from the file paths a Tiled map names (tileset images, file properties) to the names
// the rest of the engine uses, and sprite loading for them.
//
// Inside the content folder a file becomes its content-relative name
// ("art/tiles/theme1/tiles.svg"). Our tile sheets are SVGs, which the editor shows too (see
// content/levels/README.md). A raster image that has an SVG of the same name beside it is drawn
// from the SVG, so its art name drops the extension ("art/tiles/theme1/tiles"), which SpriteLibrary
// resolves to the SVG. Files outside the content folder (test fixtures, a modder's map) keep their
// absolute path and load uncached by SpriteLibrary but cached here.
#include <filesystem>
#include <string>

#include "engine/render/SpriteLibrary.hpp"

namespace ef {

class ArtPath {
  public:
    // The content-relative path with its extension, or the absolute path outside the content
    // folder. For file properties.
    static std::string ContentRelative(const std::filesystem::path& file);
    // The name to load a tile or terrain image by (see above).
    static std::string ArtName(const std::filesystem::path& file);
    // Never null: a missing or broken file gives SpriteLibrary's placeholder (logged once).
    static SpritePtr Load(const std::string& artName, const SpriteImport& import);
};

}  // namespace ef
