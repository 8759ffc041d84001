#pragma once
// The tags every caller puts on its analytics: the rewarded-video placement and stage, the
// screen and button of a click, and the kind of a skin or pet action. Values are fixed (they
// are sent by name and stored by number), so never reorder.
#include <cstdint>
#include <string>

namespace ef::game {

// Stage of a rewarded-video request.
enum class RewardType : int32_t { Request = 0, Impression = 1, Completed = 2, Cancel = 3 };

// Rewarded-video placement.
enum class RewardID : int32_t {
    X2Bonus = 0,
    Revive = 1,
    SkipInGame = 2,
    SkipInHome = 3,
    LiveInHome = 4,
    CoinInHome = 5,
    CoinInRequest = 6,
    GetSkinInShop = 7,
    GetSkinInNewSkin = 8,
    LiveInGame = 9,
    ClaimDailyX2 = 10,
    MagnetGame = 11,
    TrySkinInHome = 12,
    TrySkinInGame = 13,
    TrySkinInShop = 14,
    GetSkinInHome = 15,
    ClaimSkinDaily = 16,
    MagnetInHome = 17,
    StartSpin = 18,
    X2SpinReward = 19,
    GetSkinSpin = 20,
    AddAdsCount = 21,
    OpenBoxLottery = 22,
    StickClashUpgrade = 23,
    X2CoinStickClashLose = 24,
    GetRewardStickClashWin = 25,
    OpenBoxAdsWordCompleted = 26,
    X2RewardWordCompleted = 27,
    AdsMessageRequest = 28,
    GetPet = 29,
    GetSpecialSkin = 30,
    XRewardVictory = 31,
};
inline constexpr int kRewardIDCount = 32;

// Screen of a button click.
enum class ChannelID : int32_t {
    RevivePopup = 0,
    Home = 1,
    Game = 2,
    PausePopup = 3,
    SkinShop = 4,
    DailyReward = 5,
    RequestCoin = 6,
    ShopPopup = 7,
    SpinPopup = 8,
    PersonalShop = 9,
    LotteryPopup = 10,
    StickClash = 11,
    AdsMessage = 12,
    VictoryPopup = 13,
};
inline constexpr int kChannelIDCount = 14;

// Button of a click. The positions without a name are never sent; they keep the numbers of
// the named ones in place.
enum class ButtonID : int32_t {
    Unnamed0 = 0,
    GetSkinInNewSkin = 1,
    PlayGame = 2,
    TapToPlay = 3,
    SelectSkin = 4,
    ClosePopup = 5,
    RequestRandom = 6,
    StartRandom = 7,
    Unnamed8 = 8,
    X2Bonus = 9,
    Revive = 10,
    SkipInGame = 11,
    SkipInHome = 12,
    LiveInHome = 13,
    CoinInHome = 14,
    CoinInRequest = 15,
    GetSkinInShop = 16,
    LiveInGame = 17,
    MagnetGame = 18,
    TrySkinInHome = 19,
    TrySkinInShop = 20,
    GetSkinInHome = 21,
    ClaimSkinDaily = 22,
    SkinButton = 23,
    ShopButton = 24,
    Unnamed25 = 25,
    Unnamed26 = 26,
    Unnamed27 = 27,
    Unnamed28 = 28,
    Unnamed29 = 29,
    ClaimDaily = 30,
    ClaimDailyX2 = 31,
    ClaimDailySkin = 32,
    DenyRate = 33,
    YesRate = 34,
    PauseGame = 35,
    GoHome = 36,
    Replay = 37,
    CloseNewSkinPopup = 38,
    MagnetInHome = 39,
    SpinIcon = 40,
    StartSpin = 41,
    X2SpinReward = 42,
    GetSkinSpin = 43,
    DenyRewardSpin = 44,
    GetSkinProgres = 45,
    IncreaseAds = 46,
    PersonalSkin = 47,
    OpenBoxLottery = 48,
    StickClash = 49,
    FightStickClash = 50,
    UpgradeWithCoin = 51,
    UpgradeWithAds = 52,
    GetRewardInWinPopup = 53,
    X2RewardInFailedPopup = 54,
    SelectLevel = 55,
    OpenPopup = 56,
    NextLvNewSkin = 57,
    XRewardCoinVictory = 58,
};
inline constexpr int kButtonIDCount = 59;

// Kind of a skin or pet action.
enum class SkinType : int32_t { Try = 0, Get = 1, Use = 2, Buy = 3, GetProgress = 4 };

// The names as sent. A value outside the enumeration (or an unnamed position) is sent as its
// number, the way an enumeration value without a name prints.
std::string NameOf(RewardType value);
std::string NameOf(RewardID value);
std::string NameOf(ChannelID value);
std::string NameOf(ButtonID value);
std::string NameOf(SkinType value);

}  // namespace ef::game
