#pragma once
// ItemLotteryConfig: one prize row of the lottery popup, authored with the popup: its chance
// (`rate`, a fraction of 1), its kind and the amounts (or skin numbers) it may give.
#include <cstdint>
#include <vector>

namespace ef {
class FieldVisitor;
}

namespace ef::game {

enum class LotteryItemType : int32_t { COIN = 0, HEART = 1, MAGNET = 2, SKIN = 3 };

struct ItemLotteryConfig {
    float rate = 0;
    LotteryItemType typeItemLottery = LotteryItemType::COIN;
    std::vector<int32_t> valueReward;

    void VisitFields(ef::FieldVisitor& v);
};

}  // namespace ef::game
