/*
 * Looks a text up by key in the translation table first, then in a built-in list of
 * interface-language texts, and lastly answers the key itself. Format goes through the same
 * lookup, so a missing row and a malformed one both end at the built-in text.
 */
#include "game/dailies/DailyTexts.hpp"

#include <array>
#include <utility>

#include <fmt/format.h>

#include "game/localization/CustomLocalization.hpp"

namespace ef::game {
namespace {

using T = DailyTexts;

// The game's own texts (the interface language), used when the table has no row.
constexpr std::array<std::pair<std::string_view, std::string_view>, 22> kOwnTexts = {{
    {T::kDayName, "天 {0}"},
    {T::kSkin, "皮肤"},
    {T::kGiftToday, "今天: {0}"},
    {T::kGiftAllTaken, "七天礼物已全部领取"},
    {T::kGiftTomorrow, "明天再来领取下一份礼物"},
    {T::kGiftNewSkin, "新皮肤"},
    {T::kGiftCoins, "+ {0} 金币"},
    {T::kGiftHearts, "+ {0} 生命"},
    {T::kGiftSkinByVideo, "看视频领取皮肤"},
    {T::kSpinCoins, "{0} 金币!"},
    {T::kSpinHearts, "{0} 生命!"},
    {T::kSpinMagnet, "{0} Magnet!"},
    {T::kSpinNewSkin, "新皮肤!!!"},
    {T::kMissionWin, "通关关卡"},
    {T::kMissionWatchAds, "观看视频"},
    {T::kMissionCollectGold, "在关卡中收集金币"},
    {T::kMissionSkip, "跳过关卡"},
    {T::kMissionBlue, "收集蓝钻石"},
    {T::kMissionRed, "收集红钻石"},
    {T::kMissionStamina, "购买体力"},
    {T::kTimeRewardReady, "领取!"},
    {T::kTimeRewardNext, "下次奖励 {0}"},
}};

std::string_view OwnText(std::string_view key) {
    for (const auto& [k, text] : kOwnTexts)
        if (k == key) return text;
    // An unlisted key comes back as its own text. The view then points into the caller's string
    // and must not outlive it.
    return key;
}

}  // namespace

std::string DailyTexts::Get(std::string_view key) {
    std::string text = CustomLocalization::Get(key);
    return text.empty() ? std::string(OwnText(key)) : text;
}

std::string DailyTexts::Format(std::string_view key, std::string_view value) {
    const std::string pattern = Get(key);
    // A table row that fmt rejects, such as one with "{1}" or an unclosed brace, throws here and
    // gives way to the built-in pattern.
    try {
        return fmt::format(fmt::runtime(pattern), value);
    } catch (const fmt::format_error&) {
        return fmt::format(fmt::runtime(std::string(OwnText(key))), value);
    }
}

}  // namespace ef::game
