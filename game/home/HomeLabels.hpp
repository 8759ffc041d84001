#pragma once
// HomeLabels: the texts the home screen builds in code, each through the translation table.
// The table gives the text in the selected language (keys below, "{0}" where a number goes);
// when it has none (no table, or a language without that row), the game's own text is shown
// byte-for-byte: "继续", "玩关卡 " + level, "关卡 " + level, "Tip : " + tip, "Comming Soon".
#include <string>
#include <string_view>

namespace ef::game {

class HomeLabels {
  public:
    static constexpr const char* kContinue = "继续";
    static constexpr const char* kPlayLevelPrefix = "玩关卡 ";
    static constexpr const char* kLevelPrefix = "关卡 ";
    static constexpr const char* kTipPrefix = "Tip : ";
    static constexpr const char* kComingSoon = "Comming Soon";

    static constexpr const char* kContinueKey = "HomeContinue";
    static constexpr const char* kPlayLevelKey = "HomePlayLevel";
    static constexpr const char* kLevelKey = "HomeLevel";
    static constexpr const char* kTipKey = "HomeTip";
    static constexpr const char* kComingSoonKey = "ComingSoon";

    static std::string Continue();
    // The tap-to-play label for `level`.
    static std::string PlayLevel(int level);
    // The level read-out: below 10 with a leading "0" (07, 12).
    static std::string Level(int level);
    // "Tip : " and the tip, the tip itself translated when it is a key of the table.
    static std::string Tip(std::string_view tip);
    static std::string ComingSoon();
    // The translation of `key`, or `fallback` when the table has none.
    static std::string Translate(std::string_view key, std::string_view fallback);
};

}  // namespace ef::game
