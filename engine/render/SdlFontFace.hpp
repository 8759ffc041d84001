#pragma once
// SdlFontFace: one font file at one pixel size through SDL_ttf; rasterises single glyphs for
// Font's glyph pages. Faces of the same file share one open SDL_ttf font (and FreeType face),
// set to each face's size when it is used: a FreeType face per size cost about a MiB each.
#include <memory>
#include <string>

#include "engine/core/Result.hpp"
#include "engine/render/Image.hpp"

struct _TTF_Font;  // NOLINT(bugprone-reserved-identifier): SDL_ttf's own name for its font

namespace ef {

struct GlyphBitmap {
    Image image;           // white, coverage in alpha; cropped to the inked pixels (may be empty)
    int offsetX = 0;       // pixels from the pen position to the image's left edge
    int offsetY = 0;       // pixels from the line's top to the image's top edge
    int advance = 0;       // pixels the pen moves
    bool provided = true;  // false: the font has no such glyph (the image is its "missing" box)
};

class SdlFontFace {
  public:
    static Result<std::unique_ptr<SdlFontFace>> Open(const std::string& path, int faceIndex,
                                                     int pixelSize);
    ~SdlFontFace();
    SdlFontFace(const SdlFontFace&) = delete;
    SdlFontFace& operator=(const SdlFontFace&) = delete;

    int ascent() const;
    int height() const;
    int lineSkip() const;
    GlyphBitmap Rasterise(char32_t codepoint);
    int Kerning(char32_t previous, char32_t next);

  private:
    struct Shared;
    SdlFontFace(std::shared_ptr<Shared> shared, int pixelSize)
        : shared_(std::move(shared)), pixelSize_(pixelSize) {}
    // The shared font, set to this face's size.
    _TTF_Font* Use() const;
    std::shared_ptr<Shared> shared_;
    int pixelSize_;
};

}  // namespace ef
