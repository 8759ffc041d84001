/*
 * Holds one process-wide font choice and the fonts opened from it. Get turns a size into a map
 * key, returns the cached Font if there is one, and otherwise asks fontFile for the file and opens
 * it on the shared pages. Reset destroys the fonts, so pointers obtained from Get must not be kept
 * across Reset or SetFontFile.
 */
#include "engine/render/FontLibrary.hpp"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/core/Log.hpp"

namespace ef {
namespace {

struct LibraryState {
    std::optional<FontFile> chosen;  // set or found
    bool lookedUp = false;
    bool failed = false;  // logged; stop trying until Reset
    std::map<int, std::unique_ptr<Font>> fonts;
    // Every size's glyphs in one set of pages: a page each would cost 4 MiB per size, twice
    // over once a window's renderer holds its copy.
    std::shared_ptr<TextureAtlas> glyphPages = Font::MakeGlyphPages();
};

LibraryState& State() {
    static LibraryState state;
    return state;
}

}  // namespace

void FontLibrary::SetFontFile(FontFile file) {
    // Must come first: Reset also clears chosen and lookedUp, which are set next.
    Reset();
    State().chosen = std::move(file);
    State().lookedUp = true;
}

void FontLibrary::Reset() {
    State().fonts.clear();
    State().glyphPages = Font::MakeGlyphPages();
    State().chosen.reset();
    State().lookedUp = false;
    State().failed = false;
}

std::optional<FontFile> FontLibrary::fontFile() {
    LibraryState& s = State();
    if (!s.lookedUp) {
        // Set before the search so that a failed one is not repeated on the next call.
        s.lookedUp = true;
        auto found = FontLocator::FindChineseFont();
        if (found) {
            s.chosen = found.take();
        } else {
            log::Errorf("No font for the game's text: {}", found.error());
            s.failed = true;
        }
    }
    return s.chosen;
}

Font* FontLibrary::Get(float pixelSize) {
    LibraryState& s = State();
    // 12.5 becomes 13, 2.4 becomes 2 and then 4, and 300 becomes 256.
    const int size = std::clamp(int(std::lround(pixelSize)), kMinSize, kMaxSize);
    if (auto it = s.fonts.find(size); it != s.fonts.end()) return it->second.get();
    // Checked after the cache, so sizes opened before a failure keep working while new sizes get
    // null.
    if (s.failed) return nullptr;
    const std::optional<FontFile> file = fontFile();
    if (!file) return nullptr;
    auto font = Font::Open(*file, size, s.glyphPages);
    if (!font) {
        log::Errorf("Font file {} could not be opened, text shows as magenta boxes: {}", file->path,
                    font.error());
        s.failed = true;
        return nullptr;
    }
    return s.fonts.emplace(size, font.take()).first->second.get();
}

}  // namespace ef
