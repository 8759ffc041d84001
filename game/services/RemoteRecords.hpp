#pragma once
// The records of the remote configuration. Each is plain data whose field names are the JSON
// member names the backend serves; the initial values below are what a member absent from the
// JSON keeps. Visit(v) lists every member once, as v("name", field), for the JSON reader and
// writer (RecordJson.hpp).
//
// A member whose value the game's rules bound gives its ValueRange as a third argument: counts,
// amounts, prices and times are never negative, a list the rules fix has that many entries, the
// wheel's weights add up to more than 0. A fetched value outside its range keeps the initial
// value (RecordJson names it), so a hostile or mistaken answer cannot make a price negative or a
// wheel without slots. Members read by nothing carry no range: any value is harmless.
#include <limits>
#include <string>
#include <vector>

#include "game/core/GameConfig.hpp"

namespace ef::game {

struct ValueRange {
    double min = -std::numeric_limits<double>::infinity();  // each number, list entries too
    double max = std::numeric_limits<double>::infinity();
    int length = -1;           // a list's exact number of entries; -1: any
    bool positiveSum = false;  // a list of weights: they must add up to more than 0
};

namespace remote_range {
// Whole numbers: counts, levels, seconds, version codes.
inline constexpr ValueRange kNonNegative{.min = 0};
// Coins and seconds held as floats: the game counts them out as whole numbers (an int), so they
// stay well inside one.
inline constexpr ValueRange kAmount{.min = 0, .max = 1e9};
inline constexpr ValueRange kContentRating{.min = 0, .max = 4};
// The wheel's ten slots and the spin progress's four milestones.
inline constexpr int kWheelSlots = 10;
inline constexpr int kMilestones = 4;
inline constexpr ValueRange kWheelWeights{.min = 0, .length = kWheelSlots, .positiveSum = true};
inline constexpr ValueRange kWheelAmounts{.min = 0, .length = kWheelSlots};
inline constexpr ValueRange kWheelKinds{.length = kWheelSlots};
// Milestones are reached after that many spins (at least one), and the progress bar divides by
// the last of them.
inline constexpr ValueRange kMilestoneSpins{.min = 1, .length = kMilestones};
inline constexpr ValueRange kMilestoneKinds{.length = kMilestones};
inline constexpr ValueRange kMilestoneRewards{.min = 0, .length = kMilestones};
inline constexpr ValueRange kRescueSkins{.length = 5};
// The personal shop's seventeen cards: a skin each, and the videos that unlock it.
inline constexpr int kShopCards = 17;
inline constexpr ValueRange kShopSkins{
    .min = 0, .max = GameConfig::totalSkin - 1, .length = kShopCards};
inline constexpr ValueRange kShopVideos{.min = 0, .length = kShopCards};
}  // namespace remote_range

// The ad content rating carried by the app record (read by nothing in this build).
enum class AdContentRating { None = 0, G = 1, PG = 2, T = 3, MA = 4 };

// The app record.
struct AppInfo {
    bool IsEnableDebug = false;
    int versionCode = 0;
    std::string whatNewVersion;
    std::string BundleId;
    std::string StoreLink;
    bool IsUseBanner = false;
    bool IsUseInterstitial = false;
    bool IsUseReward = false;
    std::string AppName;
    std::string AppId;
    std::string SdkKey;  // read by nothing: the mediation wrapper uses its own build value
    bool isMuted = false;
    bool useAIG = false;
    bool IsAgeRestrictedUser = false;
    std::string BannerId;
    std::string InterstitialId;
    std::string RewardId;
    std::string RewardInterId;
    int InterstitialInterval = 60;  // seconds
    float TimeLoading = 2;          // seconds of real time
    std::vector<int> listPercentageSpin{1, 20, 20, 100, 12, 18, 9, 6, 12, 1};
    std::vector<int> listValueSpin{5000, 1, 2000, 10000, 3, 2, 5000, 4, 4000, 10000};
    std::vector<int> listTypeSpin{0, 1, 0, 4, 1, 1, 0, 1, 0, 3};
    int NumTryLoad = 0;
    std::vector<std::string> TestDevices;
    std::vector<std::string> KeyWords;
    AdContentRating ContentRating = AdContentRating::None;

    template <typename V>
    void Visit(V& v) {
        v("IsEnableDebug", IsEnableDebug);
        v("versionCode", versionCode, remote_range::kNonNegative);
        v("whatNewVersion", whatNewVersion);
        v("BundleId", BundleId);
        v("StoreLink", StoreLink);
        v("IsUseBanner", IsUseBanner);
        v("IsUseInterstitial", IsUseInterstitial);
        v("IsUseReward", IsUseReward);
        v("AppName", AppName);
        v("AppId", AppId);
        v("SdkKey", SdkKey);
        v("isMuted", isMuted);
        v("useAIG", useAIG);
        v("IsAgeRestrictedUser", IsAgeRestrictedUser);
        v("BannerId", BannerId);
        v("InterstitialId", InterstitialId);
        v("RewardId", RewardId);
        v("RewardInterId", RewardInterId);
        v("InterstitialInterval", InterstitialInterval, remote_range::kNonNegative);
        v("TimeLoading", TimeLoading, remote_range::kAmount);
        v("listPercentageSpin", listPercentageSpin, remote_range::kWheelWeights);
        v("listValueSpin", listValueSpin, remote_range::kWheelAmounts);
        v("listTypeSpin", listTypeSpin, remote_range::kWheelKinds);
        v("NumTryLoad", NumTryLoad);
        v("TestDevices", TestDevices);
        v("KeyWords", KeyWords);
        v("ContentRating", ContentRating, remote_range::kContentRating);
    }
};

struct BannerConfig {
    bool inGameBanner = false;   // allows the top banner
    bool inUIBanner = false;     // allows the bottom banner
    bool inArenaBanner = false;  // allows the top banner
    bool useBanner = false;      // gates every banner

    template <typename V>
    void Visit(V& v) {
        v("inGameBanner", inGameBanner);
        v("inUIBanner", inUIBanner);
        v("inArenaBanner", inArenaBanner);
        v("useBanner", useBanner);
    }
};

struct GameRemote {
    std::vector<int> RescueSkinList{3, 1, 4, 6, 8};
    float MagnetTime = 90;  // seconds
    float LevelShowInter = 2;
    float RandomCost = 10000;        // coins
    float RequestCoinCount = 1500;   // coins
    float ArenaUpgradePrice = 3000;  // coins
    bool UseFreeSpin = true;
    bool UseAdsInGameMessage = true;
    bool UseSwapHomeButton = true;

    template <typename V>
    void Visit(V& v) {
        v("RescueSkinList", RescueSkinList, remote_range::kRescueSkins);
        v("MagnetTime", MagnetTime, remote_range::kAmount);
        v("LevelShowInter", LevelShowInter);
        v("RandomCost", RandomCost, remote_range::kAmount);
        v("RequestCoinCount", RequestCoinCount, remote_range::kAmount);
        v("ArenaUpgradePrice", ArenaUpgradePrice, remote_range::kAmount);
        v("UseFreeSpin", UseFreeSpin);
        v("UseAdsInGameMessage", UseAdsInGameMessage);
        v("UseSwapHomeButton", UseSwapHomeButton);
    }
};

struct SkinShopRemote {
    bool isUsePersonalShop = true;
    bool isUseLevelShop = true;
    std::vector<int> skinIndex{2, 5, 7, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 22, 23, 24};
    std::vector<int> skinPercent{7, 4, 4, 5, 7, 4, 5, 4, 4, 4, 6, 3, 4, 4, 6, 7, 7};

    template <typename V>
    void Visit(V& v) {
        v("isUsePersonalShop", isUsePersonalShop);
        v("isUseLevelShop", isUseLevelShop);
        v("skinIndex", skinIndex, remote_range::kShopSkins);
        v("skinPercent", skinPercent, remote_range::kShopVideos);
    }
};

struct LevelRemote {
    int MergeLevelMax = 0;
    int MinCoinShowDouble = 1000;

    template <typename V>
    void Visit(V& v) {
        v("MergeLevelMax", MergeLevelMax, remote_range::kNonNegative);
        v("MinCoinShowDouble", MinCoinShowDouble);
    }
};

struct ShowTutorialABTest {
    bool IsShowToturialArena = true;
    bool IsShowToturialSpin = true;
    bool IsShowToturialGift = true;
    bool IsShowToturialPet = true;

    template <typename V>
    void Visit(V& v) {
        v("IsShowToturialArena", IsShowToturialArena);
        v("IsShowToturialSpin", IsShowToturialSpin);
        v("IsShowToturialGift", IsShowToturialGift);
        v("IsShowToturialPet", IsShowToturialPet);
    }
};

struct ShowPopupTest {
    bool IsShowLotteryPopup = true;
    bool IsShowWordPopup = true;

    template <typename V>
    void Visit(V& v) {
        v("IsShowLotteryPopup", IsShowLotteryPopup);
        v("IsShowWordPopup", IsShowWordPopup);
    }
};

struct RewardInterstitialControl {
    int rewardInterPlayGame = 0;
    int rewardInterReplayPlayGame = 0;
    float rewardInterstitialInterval = 0;  // seconds of scaled game time

    template <typename V>
    void Visit(V& v) {
        v("rewardInterPlayGame", rewardInterPlayGame);
        v("rewardInterReplayPlayGame", rewardInterReplayPlayGame);
        v("rewardInterstitialInterval", rewardInterstitialInterval, remote_range::kAmount);
    }
};

struct TestDeviceConfig {
    bool ShowTestSuite = false;
    std::vector<std::string> TestDevices;

    template <typename V>
    void Visit(V& v) {
        v("ShowTestSuite", ShowTestSuite);
        v("TestDevices", TestDevices);
    }
};

struct SpinConfig {
    bool IsShowProgresSpin = true;
    std::vector<int> CountGetReward{2, 5, 10, 20};
    std::vector<int> RewardType{1, 2, 4, 5};
    std::vector<int> Reward{3000, 3, 14, 8};

    template <typename V>
    void Visit(V& v) {
        v("IsShowProgresSpin", IsShowProgresSpin);
        v("CountGetReward", CountGetReward, remote_range::kMilestoneSpins);
        v("RewardType", RewardType, remote_range::kMilestoneKinds);
        v("Reward", Reward, remote_range::kMilestoneRewards);
    }
};

}  // namespace ef::game
