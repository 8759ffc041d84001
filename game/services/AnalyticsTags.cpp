/*
 * Turns analytics tags into the text sent for them, through one table per enumeration in which a
 * name's position is the enumerator's value. The NameOf overloads differ only in the table they
 * hand to Lookup, which does the range check and falls back to the number. The tables must stay in
 * step with the enumerations in the header: two names swapped here would relabel events without a
 * compile error.
 */
#include "game/services/AnalyticsTags.hpp"

#include <array>
#include <string>

namespace ef::game {
namespace {

// clang-format off
constexpr std::array<std::string_view, 4> kRewardTypes{"Request", "Impression", "Completed", "Cancel"};
// The size comes from the header's count, so too many names fail to compile, while too few leave
// empty entries at the end and those values are sent as numbers.
constexpr std::array<std::string_view, kRewardIDCount> kRewardIDs{
    "X2Bonus", "Revive", "SkipInGame", "SkipInHome", "LiveInHome", "CoinInHome", "CoinInRequest",
    "GetSkinInShop", "GetSkinInNewSkin", "LiveInGame", "ClaimDailyX2", "MagnetGame",
    "TrySkinInHome", "TrySkinInGame", "TrySkinInShop", "GetSkinInHome", "ClaimSkinDaily",
    "MagnetInHome", "StartSpin", "X2SpinReward", "GetSkinSpin", "AddAdsCount", "OpenBoxLottery",
    "StickClashUpgrade", "X2CoinStickClashLose", "GetRewardStickClashWin",
    "OpenBoxAdsWordCompleted", "X2RewardWordCompleted", "AdsMessageRequest", "GetPet",
    "GetSpecialSkin", "XRewardVictory"};
constexpr std::array<std::string_view, kChannelIDCount> kChannelIDs{
    "RevivePopup", "Home", "Game", "PausePopup", "SkinShop", "DailyReward", "RequestCoin",
    "ShopPopup", "SpinPopup", "PersonalShop", "LotteryPopup", "StickClash", "AdsMessage",
    "VictoryPopup"};
// Empty entries are the unnamed positions.
constexpr std::array<std::string_view, kButtonIDCount> kButtonIDs{
    "", "GetSkinInNewSkin", "PlayGame", "TapToPlay", "SelectSkin", "ClosePopup", "RequestRandom",
    "StartRandom", "", "X2Bonus", "Revive", "SkipInGame", "SkipInHome", "LiveInHome", "CoinInHome",
    "CoinInRequest", "GetSkinInShop", "LiveInGame", "MagnetGame", "TrySkinInHome", "TrySkinInShop",
    "GetSkinInHome", "ClaimSkinDaily", "SkinButton", "ShopButton", "", "", "", "", "",
    "ClaimDaily", "ClaimDailyX2", "ClaimDailySkin", "DenyRate", "YesRate", "PauseGame", "GoHome",
    "Replay", "CloseNewSkinPopup", "MagnetInHome", "SpinIcon", "StartSpin", "X2SpinReward",
    "GetSkinSpin", "DenyRewardSpin", "GetSkinProgres", "IncreaseAds", "PersonalSkin",
    "OpenBoxLottery", "StickClash", "FightStickClash", "UpgradeWithCoin", "UpgradeWithAds",
    "GetRewardInWinPopup", "X2RewardInFailedPopup", "SelectLevel", "OpenPopup", "NextLvNewSkin",
    "XRewardCoinVictory"};
constexpr std::array<std::string_view, 5> kSkinTypes{"Try", "Get", "Use", "Buy", "GetProgress"};
// clang-format on

template <size_t N>
std::string Lookup(const std::array<std::string_view, N>& names, int value) {
    // The range is tested before names is indexed, and a negative value never reaches the size_t
    // cast, where it would become a huge index. Button 8 has an empty entry and gives "8", button
    // 9 gives "X2Bonus", and 59 is past the end and gives "59".
    if (value < 0 || value >= static_cast<int>(N) || names[static_cast<size_t>(value)].empty())
        return std::to_string(value);
    return std::string(names[static_cast<size_t>(value)]);
}

}  // namespace

std::string NameOf(RewardType v) {
    return Lookup(kRewardTypes, static_cast<int>(v));
}
std::string NameOf(RewardID v) {
    return Lookup(kRewardIDs, static_cast<int>(v));
}
std::string NameOf(ChannelID v) {
    return Lookup(kChannelIDs, static_cast<int>(v));
}
std::string NameOf(ButtonID v) {
    return Lookup(kButtonIDs, static_cast<int>(v));
}
std::string NameOf(SkinType v) {
    return Lookup(kSkinTypes, static_cast<int>(v));
}

}  // namespace ef::game
