#pragma once
// FontLibrary: the game's font, one Font per pixel size, opened on first use. The file comes
// from fontconfig (FontLocator) unless SetFontFile chose one. When no font can be opened the
// library logs once and Get returns null; DrawList then shows magenta boxes in place of text.
#include <optional>

#include "engine/render/Font.hpp"

namespace ef {

class FontLibrary {
  public:
    static constexpr int kMinSize = 4, kMaxSize = 256;  // pixels

    // Sizes are rounded to whole pixels and clamped to [kMinSize, kMaxSize].
    static Font* Get(float pixelSize);
    static void SetFontFile(FontFile file);
    // Back to fontconfig's choice; drops every open font.
    static void Reset();
    static std::optional<FontFile> fontFile();
};

}  // namespace ef
