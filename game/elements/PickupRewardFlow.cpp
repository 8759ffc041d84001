#include "game/elements/PickupRewardFlow.hpp"

#include <memory>

#include "game/services/AnalyticsService.hpp"

namespace ef::game {

PickupRewardFlow::Route PickupRewardFlow::Run(RewardID placement, AdPromptItemType type, int id,
                                              std::function<void(Route)> onGranted,
                                              std::function<void()> onFailed) {
    auto granted = std::make_shared<std::function<void(Route)>>(std::move(onGranted));
    if (PickupLinks::gameRemote().UseAdsInGameMessage) {
        const bool prompted = PickupLinks::showAdsPrompt(type, id, [placement, granted] {
            AnalyticsService::RewardVideoAd(RewardType::Completed, placement);
            if (*granted) (*granted)(Route::Prompt);
        });
        if (prompted) return Route::Prompt;
    }
    AnalyticsService::RewardVideoAd(RewardType::Request, placement);
    PickupLinks::showReward([placement, granted, failed = std::move(onFailed)](bool success) {
        if (success) {
            AnalyticsService::RewardVideoAd(RewardType::Completed, placement);
            if (*granted) (*granted)(Route::Video);
        } else {
            AnalyticsService::RewardVideoAd(RewardType::Cancel, placement);
            if (failed) failed();
        }
    });
    return Route::Video;
}

}  // namespace ef::game
