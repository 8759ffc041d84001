#pragma once
// FontLocator: finds the font file for the game's text through fontconfig. The game's texts
// are mostly Chinese, so the font must cover zh-cn; "WenQuanYi Micro Hei" is preferred.
#include <string>
#include <string_view>

#include "engine/core/Result.hpp"

namespace ef {

struct FontFile {
    std::string path;
    int faceIndex = 0;  // face inside a collection (.ttc)
    std::string family;
};

class FontLocator {
  public:
    // The preferred family when installed, else any installed font covering lang zh-cn (the
    // first by path, so the choice is stable on one machine).
    static Result<FontFile> FindChineseFont(
        std::string_view preferredFamily = "WenQuanYi Micro Hei");
};

}  // namespace ef
