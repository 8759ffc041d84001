/*
 * Chooses between two ways to a rewarded grant and returns the one taken, which says nothing yet
 * about success. Both paths end in the same grant callback, told which route it came by, while the
 * failure callback belongs to the direct video alone.
 */
#include "game/elements/PickupRewardFlow.hpp"

#include <memory>

#include "engine/scene/SceneManager.hpp"
#include "game/services/API.hpp"
#include "game/services/AnalyticsService.hpp"

namespace ef::game {

PickupRewardFlow::Route PickupRewardFlow::Run(RewardID placement, AdPromptItemType type, int id,
                                              std::function<void(Route)> onGranted,
                                              std::function<void()> onFailed) {
    // Held by shared pointer so that both lambdas can capture the one callback, which is moved
    // only once.
    auto granted = std::make_shared<std::function<void(Route)>>(std::move(onGranted));
    const bool promptWanted = API::RecordOf(&API::gameRemote).UseAdsInGameMessage;
    ef::SceneManager* sm = ef::SceneManager::Instance();
    // The search runs only when the setting is on and a scene manager exists; otherwise the direct
    // video follows.
    if (AdPrompt* prompt = promptWanted && sm ? sm->FindObjectOfType<AdPrompt>() : nullptr) {
        prompt->ShowAds(type, id, [placement, granted] {
            AnalyticsService::RewardVideoAd(RewardType::Completed, placement);
            if (*granted) (*granted)(Route::Prompt);
        });
        return Route::Prompt;
    }
    AnalyticsService::RewardVideoAd(RewardType::Request, placement);
    API::ShowRewardOrFail([placement, granted, failed = std::move(onFailed)](bool success) {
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
