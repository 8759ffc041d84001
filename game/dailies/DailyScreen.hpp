#pragma once
// DailyScreen: what the daily pages ask of the screen they sit on, which is built above them
// (the home screen, game/home). A claim credits its reward in its own store transaction; the
// screen then only shows it arriving. The game installs the home screen's answer at start
// (InstallGame); nothing answers by default.
#include <string>

#include "game/core/InstalledTarget.hpp"

namespace ef::game {

class DailyScreen : public InstalledTarget<DailyScreen> {
  public:
    static constexpr const char* kInterfaceName = "DailyScreen";

    struct Credit {
        int coins = 0;
        int hearts = 0;
        int magnetSeconds = 0;
    };

    virtual ~DailyScreen() = default;
    // Animates into the screen's counters an amount the store already holds.
    virtual void ShowCredited(const Credit& credit) = 0;
    // A daily page has hidden itself: the screen goes back to its main page.
    virtual void CloseDailyPage() = 0;
    // The daily gift popup closed: the screen lays itself out as it does after any popup.
    virtual void DailyGiftClosed() = 0;
    // Opens the shop on one of its tabs.
    virtual void OpenShop(int tab) = 0;
    // Opens another page of the screen by name (a shop of its own).
    virtual void OpenPage(const std::string& page) = 0;
    // Skips the next level for a rewarded video, as the screen's own skip button does.
    virtual void SkipLevelByVideo() = 0;
};

}  // namespace ef::game
