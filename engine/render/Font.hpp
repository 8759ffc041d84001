#pragma once
// Font: one typeface at one pixel size, with its glyphs rasterised on first use into texture
// pages. Get fonts from FontLibrary (cached by size) rather than opening them: its fonts share
// one set of pages, so text drawn at many sizes (a label that scales in) costs a few pages,
// not one page per size.
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/core/Result.hpp"
#include "engine/render/FontLocator.hpp"
#include "engine/render/TextureAtlas.hpp"

namespace ef {

class SdlFontFace;

struct Glyph {
    const Texture* texture = nullptr;  // page holding the bitmap; null for blank glyphs (space)
    Rect textureRect;                  // texture pixels
    float offsetX = 0, offsetY = 0;    // pixels from (pen, line top) to the bitmap's top-left
    float advance = 0;                 // pixels
    bool provided = true;              // false: the font lacks it and this is its "missing" box
};

class Font {
  public:
    // `pages`: where the glyphs go, shared with other fonts; null gives the font pages of its own.
    // Glyphs point into the pages, so the font keeps them alive.
    static Result<std::unique_ptr<Font>> Open(const FontFile& file, int pixelSize,
                                              std::shared_ptr<TextureAtlas> pages = nullptr);
    // An empty set of glyph pages for fonts to share.
    static std::shared_ptr<TextureAtlas> MakeGlyphPages();
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    int pixelSize() const { return pixelSize_; }
    float lineHeight() const { return lineHeight_; }  // pixels from one baseline to the next
    float ascent() const { return ascent_; }
    const FontFile& file() const { return file_; }

    const Glyph& GetGlyph(char32_t codepoint);
    float Kerning(char32_t previous, char32_t next);

  private:
    Font(std::unique_ptr<SdlFontFace> face, FontFile file, int pixelSize,
         std::shared_ptr<TextureAtlas> pages);

    std::unique_ptr<SdlFontFace> face_;
    FontFile file_;
    int pixelSize_;
    float lineHeight_ = 0, ascent_ = 0;
    std::shared_ptr<TextureAtlas> pages_;
    std::unordered_map<char32_t, Glyph> glyphs_;
    // Pairs already asked for: text is laid out every frame, and the font's face is shared by
    // every size, so asking it again would load both glyphs anew after another size was used.
    std::unordered_map<uint64_t, float> kerning_;
};

}  // namespace ef
