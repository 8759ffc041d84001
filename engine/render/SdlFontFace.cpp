/*
 * Rasterises glyphs and reads font metrics through SDL_ttf, with one open TTF_Font per path and
 * face index. That font has only one size at a time, so each metric or glyph request goes through
 * Use, which switches the size first. Neither the cache nor the switch takes a lock, so calls have
 * to stay on one thread.
 */
#include "engine/render/SdlFontFace.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <map>
#include <utility>

namespace ef {

// Owns the font: it is closed when the last face holding this object goes.
struct SdlFontFace::Shared {
    TTF_Font* font = nullptr;
    int size = 0;  // the pixel size the font is set to now
    ~Shared() {
        if (font) TTF_CloseFont(font);
    }
};

Result<std::unique_ptr<SdlFontFace>> SdlFontFace::Open(const std::string& path, int faceIndex,
                                                       int pixelSize) {
    if (pixelSize <= 0) return Fail("font size must be positive");
    // Open fonts by file and face; an entry dies with the last face using it.
    static std::map<std::pair<std::string, int>, std::weak_ptr<Shared>> open;
    // An expired or new slot locks to null and is filled below. A failed open leaves it empty, so
    // the next call tries again.
    std::weak_ptr<Shared>& slot = open[{path, faceIndex}];
    std::shared_ptr<Shared> shared = slot.lock();
    if (!shared) {
        if (!TTF_WasInit() && TTF_Init() != 0)
            return Fail(std::string("SDL_ttf did not start: ") + TTF_GetError());
        TTF_Font* font = TTF_OpenFontIndex(path.c_str(), pixelSize, faceIndex);
        if (!font) return Fail("cannot open font " + path + ": " + TTF_GetError());
        shared = std::make_shared<Shared>();
        shared->font = font;
        shared->size = pixelSize;
        slot = shared;
    }
    // The face only remembers its size. Opening 32 after 16 leaves the shared font at 16 until the
    // new face first calls Use.
    return std::unique_ptr<SdlFontFace>(new SdlFontFace(std::move(shared), pixelSize));
}

SdlFontFace::~SdlFontFace() = default;

TTF_Font* SdlFontFace::Use() const {
    // Setting the size discards SDL_ttf's cached glyphs, so it is done only when the size differs.
    if (shared_->size != pixelSize_) {
        TTF_SetFontSize(shared_->font, pixelSize_);
        shared_->size = pixelSize_;
    }
    return shared_->font;
}

int SdlFontFace::ascent() const {
    return TTF_FontAscent(Use());
}
int SdlFontFace::height() const {
    return TTF_FontHeight(Use());
}
int SdlFontFace::lineSkip() const {
    return TTF_FontLineSkip(Use());
}

int SdlFontFace::Kerning(char32_t previous, char32_t next) {
    return TTF_GetFontKerningSizeGlyphs32(Use(), previous, next);
}

GlyphBitmap SdlFontFace::Rasterise(char32_t codepoint) {
    TTF_Font* font = Use();
    GlyphBitmap out;
    out.provided = TTF_GlyphIsProvided32(font, codepoint) != 0;
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    TTF_GlyphMetrics32(font, codepoint, &minX, &maxX, &minY, &maxY, &advance);
    out.advance = advance;
    SDL_Surface* rendered =
        TTF_RenderGlyph32_Blended(font, codepoint, SDL_Color{255, 255, 255, 255});
    // Without a surface the result still carries the advance and the provided flag, so text can be
    // laid out.
    if (!rendered) return out;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    if (!s) return out;

    // Crop to the inked pixels: pages hold only what draws.
    SDL_LockSurface(s);
    auto alpha = [&](int x, int y) {
        // Rows are pitch bytes apart, which may exceed width * 4. RGBA32 keeps alpha in the fourth
        // byte on any byte order.
        return static_cast<const uint8_t*>(s->pixels)[y * s->pitch + x * 4 + 3];
    };
    // The box starts inside out, so a glyph without ink, such as a space, fails the x1 >= x0 test
    // and keeps an empty image.
    int x0 = s->w, y0 = s->h, x1 = -1, y1 = -1;
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x)
            if (alpha(x, y)) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
    // Ink in columns 3 to 7 gives a width of 5. With ink from column 0 and minX -2, offsetX
    // becomes -2.
    if (x1 >= x0) {
        out.image = Image(x1 - x0 + 1, y1 - y0 + 1);
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                out.image.Set(x - x0, y - y0, {255, 255, 255, alpha(x, y)});
        // A glyph reaching left of the pen is drawn shifted right by that much in its surface.
        out.offsetX = x0 + std::min(0, minX);
        out.offsetY = y0;
    }
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
    return out;
}

}  // namespace ef
