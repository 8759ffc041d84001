#pragma once
// HomeNavigationButtons: the home screen's plain navigation buttons and the update check.
// When created it sets the time scale to 1; when it starts and this build's versionCode is below
// the remote app record's, it shows "UpdatePage" (the one update prompt of the game: its button
// opens the store page). Each button shows its page; a page missing from the canvas shows the
// coming-soon page instead of nothing (MainMenuManager::ShowPage). While the login streak has a
// claim open, the daily button calls for attention (`dailyNoti`, checked every second).
#include <vector>

#include "engine/scene/Component.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/time/Routine.hpp"
#include "game/core/SceneSingleton.hpp"

namespace ef::ui {
class Button;
class Text;
}  // namespace ef::ui

namespace ef::game {

class HomeNavigationButtons final : public SceneSingleton<HomeNavigationButtons> {
    EF_COMPONENT(HomeNavigationButtons)
  public:
    static constexpr const char* kClickSound = "Click";
    static constexpr const char* kHomePage = "HomePage";
    static constexpr const char* kTimeRewardPage = "TimeRewardPage";
    static constexpr const char* kShopPage = "ShopPage";
    static constexpr const char* kSkinPage = "SkinPage";
    static constexpr const char* kRatePage = "RatePage";
    static constexpr const char* kSettingPage = "SettingPage";
    static constexpr const char* kUpdatePage = "UpdatePage";
    static constexpr const char* kSpinPage = "SpinPage";
    static constexpr const char* kLotteryPage = "LotteryPage";
    static constexpr const char* kDailyPage = "DailyPage";

    // This build's version number; 0: the one the services are built with (services.json's
    // androidVersionCode), so the two never disagree.
    int versionCode = 0;
    ef::Ref<ef::ui::Text> starTextForest, starTextDesert, starTextFrozen;
    ef::Ref<ef::GameObject> snow;
    ef::Ref<ef::ui::Button> timeRewardButton, shopButton, skinButton, spinButton, lotteryButton,
        dailyButton, rateButton, settingButton, quitButton, updateButton;
    // The daily button's attention animation ("Noti"): shown while a streak claim is open.
    ef::Ref<ef::GameObject> dailyNoti;
    // Close buttons of the home screen's pages: back to "HomePage".
    std::vector<ef::Ref<ef::ui::Button>> backButtons;
    // Close buttons of popups: back to the previous page.
    std::vector<ef::Ref<ef::ui::Button>> closePopupButtons;

    int BuildVersion() const;
    // Whether this build is older than the remote app record says.
    bool UpdateDue() const;

    void OnPressTimeRewardBtn();
    void btnPlay();
    void noThank();
    void btnBack();
    void OnCloseSelectLevel();
    void OnBackToHome();
    void Shop();
    void Rate();
    void OnPressSettingButton();
    void OnClosePopup();
    void OnCloseReadyPanel();
    void quitGame();
    void Xquitgame();
    void updateVerSion();
    void CheckDailyNoti();

    void Awake() override;
    void Start() override;
    void VisitFields(ef::FieldVisitor& v) override;

  private:
    bool bound_ = false;
    ef::RoutineHandle dailyCheck_;
};

}  // namespace ef::game
