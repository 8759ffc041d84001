#pragma once
// SpriteLibrary: sprites loaded by name from the content folder, rasterised once and cached.
//
//   "art/ui/logo"  ->  <content>/art/ui/logo.svg, else <content>/art/ui/logo.png
//
// The content folder is the game's (engine/platform/Paths: the --content flag, else
// $EF_CONTENT_DIR, else the built-in folder); a change of it empties the cache.
// SVGs are rasterised at the resolution the screen needs: screen pixels per world unit (the
// render system sets it from the main camera) over the sprite's pixels per unit, so they stay
// sharp at any window size; their world size does not depend on it. Sprites already loaded
// keep their resolution. Small sprites are packed into shared atlas
// pages so that different sprites still draw in one batch.
// A missing or broken file never stops the game: Load logs one error naming the file and
// returns the placeholder (a magenta box).
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Result.hpp"
#include "engine/render/Sprite.hpp"

namespace ef {

struct SpriteImport {
    float pixelsPerUnit = 100;
    Vec2 pivot{0.5f, 0.5f};
    SpriteBorder border;
    // Texture pixels per source pixel for SVGs; 0: what the main camera needs. The interface
    // sets it for art drawn at its own scale.
    float rasterScale = 0;
};

class SpriteLibrary {
  public:
    // Shorthands for paths::SetContentRoot / paths::ContentRoot.
    static void SetContentRoot(std::string directory);
    static std::string ContentRoot();

    // Output pixels per world unit of the main camera (72 for 720 pixels over 10 units).
    static void SetScreenPixelsPerUnit(float pixels);
    static float ScreenPixelsPerUnit();
    // Texture pixels per source pixel an SVG gets with these import settings.
    static float RasterScaleFor(const SpriteImport& import);

    // Never null: failures give the placeholder (and one error line per name).
    static SpritePtr Load(std::string_view name, const SpriteImport& import = {});
    // The same without the fallback, for callers that handle the error themselves.
    static Result<SpritePtr> TryLoad(std::string_view name, const SpriteImport& import = {});
    // Loads the named sprites not yet loaded, decoding their files on several threads, and puts
    // them into the atlas in the order given: what a screen's first frame needs, at once instead
    // of one after another while it draws. The pages come out as loading them one by one in that
    // order makes them. Names that fail are left for Load to report.
    static void Preload(const std::vector<std::string>& names, const SpriteImport& import = {});
    // Decodes an SVG or PNG file at any path (tools, tests).
    static Result<SpritePtr> LoadFile(const std::string& path, const SpriteImport& import = {});

    // Makes a sprite built at run time (a picture downloaded into the save folder) known under
    // `name`, so that what draws by name (the interface) can show it; it stays until the cache
    // is cleared. The name must not be one of the content folder's.
    static void Adopt(std::string_view name, SpritePtr sprite);

    static SpritePtr Placeholder();
    // Forgets every cached sprite (after the content root changes, or in tests).
    static void ClearCache();
};

}  // namespace ef
