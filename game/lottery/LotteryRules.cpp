/*
 * Decides what a lottery box gives and writes the result to the stored player state. OpenBox is
 * the centre: it advances the turn counter, asks whether the best prize is due, otherwise draws a
 * row and a value, then pays and updates the counters inside one transaction. The order matters,
 * because the due check reads the number of boxes opened before this one. Draws index the rows
 * without checks, so the table should have passed through Checked first.
 */
#include "game/lottery/LotteryRules.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.hpp"
#include "engine/scene/Fields.hpp"
#include "engine/store/Prefs.hpp"
#include "game/core/GameConfig.hpp"

namespace ef::game {

void ItemLotteryConfig::VisitFields(ef::FieldVisitor& v) {
    v.Field("rate", rate);
    // 0 to 3 are the numeric values of COIN to SKIN.
    v.Field("typeItemLottery", typeItemLottery, {0, 3});
    v.Field("valueReward", valueReward);
}

// The rates add up to 1, and SKIN has to stay at index 3 to match kSkinRow. Its values are the
// same skins as kBestPrizeSkins.
std::vector<ItemLotteryConfig> LotteryRules::DefaultRows() {
    return {
        {0.45f, LotteryItemType::COIN, {100, 200, 300, 500}},
        {0.2f, LotteryItemType::HEART, {1, 2}},
        {0.25f, LotteryItemType::MAGNET, {30, 60}},
        {0.1f, LotteryItemType::SKIN, {2, 3, 10, 5, 16, 9, 11, 7, 6, 8, 22, 23, 24}},
    };
}

std::vector<ItemLotteryConfig> LotteryRules::Checked(std::vector<ItemLotteryConfig> rows,
                                                     const std::string& owner) {
    std::string fault;
    float sum = 0;
    if (rows.size() <= static_cast<size_t>(kSkinRow))
        fault = fmt::format("{} rows, fewer than 4", rows.size());
    for (size_t i = 0; i < rows.size() && fault.empty(); ++i) {
        const ItemLotteryConfig& r = rows[i];
        const bool skin = r.typeItemLottery == LotteryItemType::SKIN;
        sum += r.rate;
        // Written as a negated range so that NaN, which fails both comparisons, is rejected too.
        if (!(r.rate >= 0 && r.rate <= 1))
            fault = fmt::format("row {}: rate {} is outside 0 .. 1", i, r.rate);
        else if (r.valueReward.empty())
            fault = fmt::format("row {}: no values", i);
        else if (static_cast<int>(i) == kSkinRow && !skin)
            fault = fmt::format("row {}: the skin row is not of type SKIN", i);
        // Skin numbers may start at 0 and must stay below totalSkin; amounts must be above 0. Only
        // the first fault is kept, and it also ends the outer loop.
        for (int32_t value : r.valueReward)
            if (fault.empty() && (skin ? value < 0 || value >= GameConfig::totalSkin : value <= 0))
                fault = fmt::format("row {}: value {} is not {}", i, value,
                                    skin ? "a skin number" : "a positive amount");
    }
    // The small margin absorbs float rounding in tables meant to add up to exactly 1. A sum below
    // 1 is accepted; the rest of the range falls to row 0.
    if (fault.empty() && sum > 1.0001f) fault = fmt::format("the rates add up to {}, above 1", sum);
    if (fault.empty()) return rows;
    ef::log::Warningf("{}: prize table {}; the shipped prize table is used", owner, fault);
    return DefaultRows();
}

std::vector<int> LotteryRules::AvailableBestPrizes() {
    std::vector<int> out;
    for (int skin : kBestPrizeSkins)
        if (!GameConfig::IsUnlockedSkin(skin)) out.push_back(skin);
    return out;
}

bool LotteryRules::CheckRewardSkin(bool byVideo, int& currentOpenRewardTurn) {
    bool due = false;
    // The first video box uses up its flag even when no best prize is left to give.
    if (byVideo && !GameConfig::IsFirstOpenLotteryWithAds()) {
        GameConfig::SetIsFirstOpenLotteryWithAds(true);
        // Compared after OpenBox has counted the current box, so with no reset in between the
        // fourth opening of a showing is due, free box included.
        due = true;
    } else if (currentOpenRewardTurn == kMaxOpenRewardTurn) {
        due = true;
    } else if (byVideo) {
        // The count does not include this box yet: a stored 10 means the eleventh box is being
        // opened.
        const int count = GameConfig::CountRewardLottery();
        const auto& at = GameConfig::CountRewardAdsSkinLottery;
        due = std::find(at.begin(), at.end(), count) != at.end();
    }
    if (due) currentOpenRewardTurn = 0;
    return due;
}

// Lays the rates end to end and returns the row whose half-open interval holds r. With the default
// rows, 0.5 lies in 0.45 to 0.65 and gives row 1, hearts; 0.95 gives row 3, a skin.
int LotteryRules::RandomRateReward(const std::vector<ItemLotteryConfig>& rows, float r) {
    float s = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].rate == 0) continue;
        if (s <= r && r < s + rows[i].rate) return static_cast<int>(i);
        s += rows[i].rate;
    }
    return 0;
}

LotteryPrize LotteryRules::OpenBox(const std::vector<ItemLotteryConfig>& rows, bool byVideo,
                                   int& currentOpenRewardTurn, int bestPrizeSkin,
                                   std::optional<int> freeOccasion, std::mt19937& random) {
    // Opened before the first write, because CheckRewardSkin may already store the first-video
    // flag.
    ef::Prefs::Transaction t;
    ++currentOpenRewardTurn;
    const bool due = CheckRewardSkin(byVideo, currentOpenRewardTurn);
    const std::vector<int> available = AvailableBestPrizes();
    LotteryPrize prize;
    // When it is due but every best-prize skin is owned, the box falls through to the ordinary
    // draw, and the turn counter has restarted all the same.
    if (due && !available.empty()) {
        if (std::find(available.begin(), available.end(), bestPrizeSkin) == available.end())
            bestPrizeSkin =
                available[std::uniform_int_distribution<size_t>(0, available.size() - 1)(random)];
        prize = {LotteryItemType::SKIN, bestPrizeSkin, true};
    } else {
        const float r = std::uniform_real_distribution<float>(0, 1)(random);
        const ItemLotteryConfig& row = rows[static_cast<size_t>(RandomRateReward(rows, r))];
        const auto& values = row.valueReward;
        prize = {row.typeItemLottery,
                 values[std::uniform_int_distribution<size_t>(0, values.size() - 1)(random)],
                 false};
        // The second draw covers only the unowned skins of this row. If 2 is drawn but owned and
        // the row still has 3 and 10 unowned, each of them has an even chance.
        if (prize.type == LotteryItemType::SKIN && GameConfig::IsUnlockedSkin(prize.value)) {
            std::vector<int> unowned;
            for (int32_t skin : values)
                if (!GameConfig::IsUnlockedSkin(skin)) unowned.push_back(skin);
            prize = unowned.empty() ? LotteryPrize{LotteryItemType::COIN, kOwnedSkinCoins, false}
                                    : LotteryPrize{LotteryItemType::SKIN,
                                                   unowned[std::uniform_int_distribution<size_t>(
                                                       0, unowned.size() - 1)(random)],
                                                   false};
        }
    }
    Pay(prize);
    // Every box counts, free or video. At the cap of 21 the count has passed the last threshold,
    // 20, so it need not grow further.
    if (GameConfig::CountRewardLottery() < kCountCap)
        GameConfig::SetCountRewardLottery(GameConfig::CountRewardLottery() + 1);
    if (freeOccasion) ef::Prefs::SetInt(kFreeLevelKey, *freeOccasion);
    t.Commit();
    return prize;
}

bool LotteryRules::FreeBoxLeft(int occasion) {
    // With nothing stored the value is -1, which differs from any real level, so the box is free.
    // After a free box on level 7, level 7 returns false and level 8 true.
    return ef::Prefs::GetInt(kFreeLevelKey, -1) != occasion;
}

void LotteryRules::Pay(const LotteryPrize& prize) {
    switch (prize.type) {
        case LotteryItemType::COIN:
            GameConfig::SetGold(GameConfig::Gold() + static_cast<float>(prize.value));
            break;
        case LotteryItemType::HEART:
            GameConfig::SetHeart(GameConfig::Heart() + static_cast<float>(prize.value));
            break;
        case LotteryItemType::MAGNET:
            GameConfig::SetMagnetTime(GameConfig::MagnetTime() + static_cast<float>(prize.value));
            break;
        case LotteryItemType::SKIN:
            GameConfig::UnlockSkin(prize.value);
            // A won skin is also put on at once, not just unlocked.
            GameConfig::SetSelectedSkin(prize.value);
            break;
    }
}

}  // namespace ef::game
