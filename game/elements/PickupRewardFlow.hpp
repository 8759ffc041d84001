#pragma once
// PickupRewardFlow: the one rewarded-video flow of the heart, the magnet and the trial skin.
//
//   remote UseAdsInGameMessage and a popup is up   the ad prompt popup (AdPrompt) offers the
//                                                  item; when
//                                                  its video has been watched, "Completed" is
//                                                  logged and the item granted (a failed video
//                                                  keeps the popup open: the pick-up hears
//                                                  nothing)
//   otherwise                                      "Request" is logged and the video asked for
//                                                  directly; success logs "Completed" and
//                                                  grants, failure logs "Cancel"
//
// The callbacks may run at once (an instant provider) or frames later; callers hand in
// callbacks that check their component still lives.
#include <functional>

#include "game/services/AdPrompt.hpp"
#include "game/services/AnalyticsTags.hpp"

namespace ef::game {

class PickupRewardFlow {
  public:
    enum class Route { Prompt, Video };

    // `placement` names the video in analytics (LiveInGame, MagnetGame, TrySkinInGame); `type`
    // and `id` (a skin number, else 0) are what the prompt shows. `onGranted` receives the route
    // that granted; `onFailed` runs after a failed direct video.
    static Route Run(RewardID placement, AdPromptItemType type, int id,
                     std::function<void(Route)> onGranted, std::function<void()> onFailed);
};

}  // namespace ef::game
