#pragma once
// DailyTexts: the texts the daily pages build in code, through the translation table
// (content/Language.xml, the daily features' block). Each key has the game's own text as the
// fallback, so a table without the row still shows the interface language. Patterns hold "{0}"
// where the value goes.
#include <string>
#include <string_view>

namespace ef::game {

class DailyTexts {
  public:
    static constexpr std::string_view kDayName = "DailyDayName";      // 天 {0}
    static constexpr std::string_view kSkin = "DailySkin";            // 皮肤
    static constexpr std::string_view kGiftToday = "DailyGiftToday";  // 今天: {0}
    static constexpr std::string_view kGiftAllTaken = "DailyGiftAllTaken";
    static constexpr std::string_view kGiftTomorrow = "DailyGiftTomorrow";
    static constexpr std::string_view kGiftNewSkin = "DailyGiftNewSkin";
    static constexpr std::string_view kGiftCoins = "DailyGiftCoins";    // + {0} 金币
    static constexpr std::string_view kGiftHearts = "DailyGiftHearts";  // + {0} 生命
    static constexpr std::string_view kGiftSkinByVideo = "DailyGiftSkinByVideo";
    static constexpr std::string_view kSpinCoins = "SpinPrizeCoins";      // {0} 金币!
    static constexpr std::string_view kSpinHearts = "SpinPrizeHearts";    // {0} 生命!
    static constexpr std::string_view kSpinMagnet = "SpinPrizeMagnet";    // {0} Magnet!
    static constexpr std::string_view kSpinNewSkin = "SpinPrizeNewSkin";  // 新皮肤!!!
    static constexpr std::string_view kMissionWin = "MissionWin";
    static constexpr std::string_view kMissionWatchAds = "MissionWatchAds";
    static constexpr std::string_view kMissionCollectGold = "MissionCollectGold";
    static constexpr std::string_view kMissionSkip = "MissionSkip";
    static constexpr std::string_view kMissionBlue = "MissionBlue";
    static constexpr std::string_view kMissionRed = "MissionRed";
    static constexpr std::string_view kMissionStamina = "MissionStamina";
    static constexpr std::string_view kTimeRewardReady = "TimeRewardReady";
    static constexpr std::string_view kTimeRewardNext = "TimeRewardNext";  // 下次奖励 {0}

    // The translation of `key` in the selected language, else the game's own text.
    static std::string Get(std::string_view key);
    // Get(key) with `value` in place of "{0}".
    static std::string Format(std::string_view key, std::string_view value);
};

}  // namespace ef::game
