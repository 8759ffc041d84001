/*
 * Offers coins for a rewarded video: showing the popup writes the amount, the request reports each
 * stage to analytics, and success sends the coins to the arena's fly-in.
 */
#include "game/arena/CoinRequestUI.hpp"

#include <fmt/format.h>

#include "engine/scene/Fields.hpp"
#include "engine/ui/Text.hpp"
#include "game/arena/ArenaRewardFlyIn.hpp"
#include "game/services/API.hpp"
#include "game/services/AnalyticsService.hpp"

namespace ef::game {

namespace {
constexpr int kFlyingIcons = 10;
}

int CoinRequestUI::RequestCoinCount() {
    return int(API::RecordOf(&API::gameRemote).RequestCoinCount);
}

void CoinRequestUI::OnEnable() {
    if (ef::ui::Text* t = coinText.Get())
        t->text = fmt::format("+{}", API::RecordOf(&API::gameRemote).RequestCoinCount);
}

void CoinRequestUI::GetCoinAdsStickClash() {
    AnalyticsService::RewardVideoAd(RewardType::Request, RewardID::CoinInRequest);
    // The callback captures nothing and RequestCoinCount is static, so the result does not depend
    // on this popup still existing.
    API::ShowRewardOrFail([](bool success) {
        if (!success) {
            AnalyticsService::RewardVideoAd(RewardType::Cancel, RewardID::CoinInRequest);
            return;
        }
        AnalyticsService::RewardVideoAd(RewardType::Completed, RewardID::CoinInRequest);
        // The icon count is fixed at ten; the amount is passed separately and read again now, not
        // taken from the label.
        if (ArenaRewardFlyIn* fly = ArenaRewardFlyIn::Existing())
            fly->ShowItemAdd(FlyingItemType::Coin, kFlyingIcons, RequestCoinCount());
    });
}

void CoinRequestUI::ClosePanel() {
    gameObject().SetActive(false);
    AnalyticsService::ButtonClick(ChannelID::RequestCoin, ButtonID::ClosePopup);
}

void CoinRequestUI::VisitFields(ef::FieldVisitor& v) {
    v.Field("coinText", coinText);
}

}  // namespace ef::game
