/*
 * Connects the home screen's buttons to page changes, quitting and the store link, and keeps the
 * daily button's notice in step with the login streak. Awake attaches the listeners once; Start
 * then does the update check and begins a once-a-second routine. Handlers play the click sound
 * first and then leave page switching to MainMenuManager or, for going back, to UIManager.
 */
#include "game/home/HomeNavigationButtons.hpp"

#include "engine/runtime/Runtime.hpp"
#include "engine/scene/Fields.hpp"
#include "engine/time/Time.hpp"
#include "engine/time/WallClock.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/CoreServices.hpp"
#include "game/core/UIManager.hpp"
#include "game/dailies/LoginStreak.hpp"
#include "game/home/MainMenuManager.hpp"
#include "game/services/API.hpp"
#include "game/services/AllowedLinks.hpp"
#include "game/services/ServicesConfig.hpp"

namespace ef::game {
namespace {

// Attaches a member function to a button, skipping references the layout left empty. The listener
// holds a Ref rather than the raw pointer, so a click that comes after this component is gone does
// nothing.
void Bind(const Ref<ui::Button>& button, HomeNavigationButtons* self,
          void (HomeNavigationButtons::*handler)()) {
    if (ui::Button* b = button.Get())
        b->onClick.AddListener([ref = Ref<HomeNavigationButtons>(self), handler] {
            if (HomeNavigationButtons* n = ref.Get()) (n->*handler)();
        });
}

void Click() {
    CoreServices::Get().PlaySound(HomeNavigationButtons::kClickSound);
}

void Previous() {
    if (UIManager* ui = UIManager::Existing()) ui->ShowPreviousPage();
}

}  // namespace

void HomeNavigationButtons::Awake() {
    // bound_ keeps a second Awake from adding the listeners again, which would run each handler
    // twice per click.
    if (!CheckInstance() || bound_) return;
    bound_ = true;
    // Waits such as the daily check run on scaled time, so a scale left at 0 by an earlier scene
    // would stall them.
    ef::Time::SetTimeScale(1);
    Bind(timeRewardButton, this, &HomeNavigationButtons::OnPressTimeRewardBtn);
    Bind(shopButton, this, &HomeNavigationButtons::Shop);
    Bind(rateButton, this, &HomeNavigationButtons::Rate);
    Bind(settingButton, this, &HomeNavigationButtons::OnPressSettingButton);
    Bind(quitButton, this, &HomeNavigationButtons::quitGame);
    Bind(updateButton, this, &HomeNavigationButtons::updateVerSion);
    if (ui::Button* b = skinButton.Get())
        b->onClick.AddListener([] { Click(), MainMenuManager::ShowPage(kSkinPage); });
    if (ui::Button* b = spinButton.Get())
        b->onClick.AddListener([] { Click(), MainMenuManager::ShowPage(kSpinPage); });
    if (ui::Button* b = lotteryButton.Get())
        b->onClick.AddListener([] { Click(), MainMenuManager::ShowPage(kLotteryPage); });
    if (ui::Button* b = dailyButton.Get())
        b->onClick.AddListener([] { Click(), MainMenuManager::ShowPage(kDailyPage); });
    for (const auto& b : backButtons) Bind(b, this, &HomeNavigationButtons::OnBackToHome);
    for (const auto& b : closePopupButtons) Bind(b, this, &HomeNavigationButtons::OnClosePopup);
}

void HomeNavigationButtons::Start() {
    // After the page manager's start, which shows the default page.
    if (UpdateDue()) MainMenuManager::ShowPage(kUpdatePage);
    // Checked once right away, so the notice is correct before the routine's first second has
    // passed.
    CheckDailyNoti();
    // A claim opens at UTC midnight and closes when taken on the daily page.
    StopRoutine(dailyCheck_);
    // The Ref is passed as a parameter, not captured: parameters are copied into the coroutine's
    // frame, while captures would live in the temporary lambda and be gone after the first
    // suspension. It is resolved anew after each wait, and the loop ends once the component no
    // longer exists.
    dailyCheck_ = StartRoutine([](Ref<HomeNavigationButtons> self) -> Routine {
        while (true) {
            co_await WaitSeconds{1};
            HomeNavigationButtons* n = self.Get();
            if (!n) co_return;
            n->CheckDailyNoti();
        }
    }(Ref<HomeNavigationButtons>(this)));
}

void HomeNavigationButtons::CheckDailyNoti() {
    GameObject* noti = dailyNoti.Get();
    if (!noti) return;
    const bool due = LoginStreak::Check(WallClock::UtcNow()).canClaim;
    // Touches the object only when the state changes, not on every check.
    if (noti->activeSelf() != due) noti->SetActive(due);
}

// A positive versionCode from the layout wins; 0 or less falls back to the services' configured
// number.
int HomeNavigationButtons::BuildVersion() const {
    return versionCode > 0 ? versionCode : ServicesConfig::Current().androidVersionCode;
}

bool HomeNavigationButtons::UpdateDue() const {
    // Strictly older: build 12 against a record of 13 is due, 13 against 13 is not.
    return BuildVersion() < API::RecordOf(&API::ApiInfor).versionCode;
}

void HomeNavigationButtons::OnPressTimeRewardBtn() {
    Click();
    MainMenuManager::ShowPage(kTimeRewardPage);
}
// Like noThank and btnBack below, this only plays the click and changes no page.
void HomeNavigationButtons::btnPlay() {
    Click();
}
void HomeNavigationButtons::noThank() {
    Click();
}
void HomeNavigationButtons::btnBack() {
    Click();
}
void HomeNavigationButtons::OnCloseSelectLevel() {
    OnBackToHome();
}
void HomeNavigationButtons::OnBackToHome() {
    Click();
    MainMenuManager::ShowPage(kHomePage);
}
void HomeNavigationButtons::Shop() {
    Click();
    MainMenuManager::ShowPage(kShopPage);
}
void HomeNavigationButtons::Rate() {
    Click();
    MainMenuManager::ShowPage(kRatePage);
}
void HomeNavigationButtons::OnPressSettingButton() {
    Click();
    MainMenuManager::ShowPage(kSettingPage);
}
// Returns to whichever page was open before, unlike OnBackToHome, and plays no click sound.
void HomeNavigationButtons::OnClosePopup() {
    Previous();
}
void HomeNavigationButtons::OnCloseReadyPanel() {
    Previous();
}
void HomeNavigationButtons::quitGame() {
    Click();
    if (ef::Runtime* rt = ef::Runtime::Current()) rt->RequestQuit();
}
// Leaves the quit prompt without quitting: the previous page comes back.
void HomeNavigationButtons::Xquitgame() {
    Click();
    Previous();
}
void HomeNavigationButtons::updateVerSion() {
    Click();
    AllowedLinks::Open(API::GameUrlFor(ServicesConfig::Current().applicationId));
}

// Only layout fields are listed; bound_ and dailyCheck_ are run-time state and stay out.
void HomeNavigationButtons::VisitFields(FieldVisitor& v) {
    v.Field("versionCode", versionCode);
    v.Field("starTextForest", starTextForest);
    v.Field("starTextDesert", starTextDesert);
    v.Field("starTextFrozen", starTextFrozen);
    v.Field("snow", snow);
    v.Field("timeRewardButton", timeRewardButton);
    v.Field("shopButton", shopButton);
    v.Field("skinButton", skinButton);
    v.Field("spinButton", spinButton);
    v.Field("lotteryButton", lotteryButton);
    v.Field("dailyButton", dailyButton);
    v.Field("rateButton", rateButton);
    v.Field("settingButton", settingButton);
    v.Field("quitButton", quitButton);
    v.Field("updateButton", updateButton);
    v.Field("dailyNoti", dailyNoti);
    v.Field("backButtons", backButtons);
    v.Field("closePopupButtons", closePopupButtons);
}

}  // namespace ef::game
