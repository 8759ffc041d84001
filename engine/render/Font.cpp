/*
 * Rasterises glyphs on demand and caches them. GetGlyph looks up its map first, then has the SDL
 * face draw the bitmap, packs that into the atlas pages and stores the metrics with the slot.
 * Kerning caches its answers per pair the same way. Open creates a page set when the caller passes
 * none.
 */
#include "engine/render/Font.hpp"

#include "engine/core/Log.hpp"
#include "engine/render/SdlFontFace.hpp"

namespace ef {
namespace {
constexpr int kGlyphPageSize = 1024;  // texture pixels
}

std::shared_ptr<TextureAtlas> Font::MakeGlyphPages() {
    return std::make_shared<TextureAtlas>("glyphs", kGlyphPageSize, kGlyphPageSize / 2);
}

Result<std::unique_ptr<Font>> Font::Open(const FontFile& file, int pixelSize,
                                         std::shared_ptr<TextureAtlas> pages) {
    auto face = SdlFontFace::Open(file.path, file.faceIndex, pixelSize);
    if (!face) return Fail(face.error());
    if (!pages) pages = MakeGlyphPages();
    return std::unique_ptr<Font>(new Font(face.take(), file, pixelSize, std::move(pages)));
}

Font::Font(std::unique_ptr<SdlFontFace> face, FontFile file, int pixelSize,
           std::shared_ptr<TextureAtlas> pages)
    : face_(std::move(face)),
      file_(std::move(file)),
      pixelSize_(pixelSize),
      pages_(std::move(pages)) {
    lineHeight_ = float(face_->lineSkip());
    ascent_ = float(face_->ascent());
}

Font::~Font() = default;

const Glyph& Font::GetGlyph(char32_t codepoint) {
    if (auto it = glyphs_.find(codepoint); it != glyphs_.end()) return it->second;
    GlyphBitmap bitmap = face_->Rasterise(codepoint);
    Glyph g;
    g.advance = float(bitmap.advance);
    g.provided = bitmap.provided;
    g.offsetX = float(bitmap.offsetX);
    g.offsetY = float(bitmap.offsetY);
    // A blank bitmap takes no slot, and if Add gives none the texture stays null too; either way
    // the glyph is cached with its advance.
    if (!bitmap.image.empty())
        if (auto slot = pages_->Add(bitmap.image)) {
            g.texture = slot->texture.get();
            g.textureRect = slot->rect;
        }
    // Space and control characters stay quiet. Because the glyph is cached below, a missing one is
    // logged once per Font.
    if (!g.provided && codepoint > 0x20)
        log::Warningf("Font '{}' has no glyph for U+{:04X}; it shows as a box", file_.family,
                      uint32_t(codepoint));
    // References to unordered_map elements survive rehashing, so the result stays valid as later
    // glyphs are added.
    return glyphs_.emplace(codepoint, g).first->second;
}

float Font::Kerning(char32_t previous, char32_t next) {
    // Order matters: 'A' then 'V' gives 0x0000004100000056, a different key from 'V' then 'A'.
    const uint64_t key = (uint64_t(previous) << 32) | uint64_t(next);
    if (auto it = kerning_.find(key); it != kerning_.end()) return it->second;
    return kerning_.emplace(key, float(face_->Kerning(previous, next))).first->second;
}

}  // namespace ef
