#pragma once
// HomeDailyScreen: the home screen's answer to the daily pages (DailyScreen), found in the
// loaded home scene and never created: rewards fly in through HomeRewardFlyIn, a closed page
// returns to "HomePage", the daily gift's close lays out the plain home screen, the shop opens
// on the asked tab and the shop's skip is the home screen's skip video. Without a home scene (a
// page's own test scene) only the counters are told to refresh and a page simply hides.
#include "game/dailies/DailyScreen.hpp"

namespace ef::game {

class HomeDailyScreen final : public DailyScreen {
  public:
    void ShowCredited(const Credit& credit) override;
    void CloseDailyPage() override;
    void DailyGiftClosed() override;
    void OpenShop(int tab) override;
    void OpenPage(const std::string& page) override;
    void SkipLevelByVideo() override;
};

}  // namespace ef::game
