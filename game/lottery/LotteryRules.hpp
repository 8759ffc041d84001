#pragma once
// LotteryRules: what a lottery box holds and how it is paid, apart from the popup's pictures.
//
// A box's prize is decided and paid at once, in one settings-store transaction with the
// opening counter ("CountRewardLottery", counted up to 21), the first-video flag and, for the
// free box, the occasion it was free for ("LotteryFreeLevel"): closing the popup during the
// box's animation, or a process killed then, neither loses the prize nor pays it twice.
//
// The best prize (a skin of kBestPrizeSkins the player does not own) is due, in this order:
// for the first box ever opened by video; for the box that makes kMaxOpenRewardTurn openings
// since the last skin in this showing; for a video box opened when exactly 1, 10 or 20 boxes have
// been opened before. Otherwise a row is drawn by its rate and a value uniformly from it. A skin
// the player already owns is never given again: a drawn skin row gives another unowned skin of
// its row, and with none left it pays kOwnedSkinCoins coins instead.
#include <array>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "game/lottery/ItemLotteryConfig.hpp"

namespace ef::game {

struct LotteryPrize {
    LotteryItemType type = LotteryItemType::COIN;
    int32_t value = 0;
    bool bestPrize = false;
    bool operator==(const LotteryPrize&) const = default;
};

class LotteryRules {
  public:
    static constexpr int kMaxOpenRewardTurn = 4;
    static constexpr int kCountCap = 21;  // "CountRewardLottery" stops here
    static constexpr int kSkinRow = 3;
    static constexpr int kOwnedSkinCoins = 5000;
    static constexpr const char* kFreeLevelKey = "LotteryFreeLevel";
    static constexpr std::array<int, 13> kBestPrizeSkins = {2, 3, 10, 5,  16, 9, 11,
                                                            7, 6, 8,  22, 23, 24};

    // The shipped rows: coins, hearts, magnet seconds, skins (row 3).
    static std::vector<ItemLotteryConfig> DefaultRows();
    // The rows when they are sound (at least four, row 3 the skin row, rates in 0..1 summing to
    // at most 1, no empty row, skin numbers of real skins, positive amounts); otherwise the
    // shipped rows and one warning naming `owner` and the first bad row.
    static std::vector<ItemLotteryConfig> Checked(std::vector<ItemLotteryConfig> rows,
                                                  const std::string& owner);

    // The best-prize skins the player does not own, in list order.
    static std::vector<int> AvailableBestPrizes();
    // Whether the best prize is due for this box, and the bookkeeping that goes with it (the
    // turn counter restarts, the first-video flag is set).
    static bool CheckRewardSkin(bool byVideo, int& currentOpenRewardTurn);
    // The row r (0..1) falls in; row 0 when none.
    static int RandomRateReward(const std::vector<ItemLotteryConfig>& rows, float r);

    // Decides and pays one box. `bestPrizeSkin` is the skin the frame shows (owned or gone:
    // another is picked from the available ones). `freeOccasion`: the level whose lottery gave
    // this free box, stored with the prize.
    static LotteryPrize OpenBox(const std::vector<ItemLotteryConfig>& rows, bool byVideo,
                                int& currentOpenRewardTurn, int bestPrizeSkin,
                                std::optional<int> freeOccasion, std::mt19937& random);
    // Whether the free box of the lottery of this level is still to be opened.
    static bool FreeBoxLeft(int occasion);
    // Pays a prize (the caller holds the transaction).
    static void Pay(const LotteryPrize& prize);
};

}  // namespace ef::game
