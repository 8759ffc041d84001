/*
 * Runs the timed coin reward and two independent panels. The timer recomputes its seconds left
 * from the wall clock each frame, and the reward page polls that timer to set its button and
 * texts. A finished video credits the coins, saves them and only then restarts the timer, which
 * closes the reward again. The replay panel runs its countdown as a routine, and the revive notice
 * just switches objects on and off.
 */
#include "game/dailies/TimeReward.hpp"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/Log.hpp"
#include "engine/scene/Fields.hpp"
#include "engine/store/Prefs.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/GameConfig.hpp"
#include "game/core/MainMenuFlags.hpp"
#include "game/dailies/DailyScreen.hpp"
#include "game/dailies/DailyTexts.hpp"
#include "game/services/API.hpp"

namespace ef::game {
namespace {

// Read afresh at each call, so the label and the payment both follow the current remote value; a
// fraction is cut off.
int CoinVideoReward() {
    return static_cast<int>(API::RecordOf(&API::gameRemote).RequestCoinCount);
}

}  // namespace

// --- TimeRewardTimer ---------------------------------------------------------------------------

void TimeRewardTimer::Awake() {
    CheckInstance();
}

void TimeRewardTimer::OnEnable() {
    ResetTime();
}

// `startTime` receives the end of the countdown, not its start. The Tick at once matters because
// Ready() looks at the stored seconds left: without it the reward would still count as ready until
// the next Update.
void TimeRewardTimer::ResetTime() {
    startTime = ef::WallClock::UtcNow() + kPeriodSeconds;
    Tick();
}

// Minutes are not wrapped at an hour: 300 seconds give "05:00" and 3725 give "62:05".
std::string TimeRewardTimer::CountdownText(ef::EpochSeconds seconds) {
    seconds = std::max<ef::EpochSeconds>(0, seconds);
    return fmt::format("{:02}:{:02}", seconds / 60, seconds % 60);
}

void TimeRewardTimer::Update() {
    Tick();
}

void TimeRewardTimer::Tick() {
    // A clock moved back would otherwise hold the reward for as long as it moved.
    timeCountDown =
        std::clamp<ef::EpochSeconds>(startTime - ef::WallClock::UtcNow(), 0, kPeriodSeconds);
    if (ef::ui::Text* t = buttonText.Get())
        t->text =
            Ready() ? DailyTexts::Get(DailyTexts::kTimeRewardReady) : CountdownText(timeCountDown);
}

void TimeRewardTimer::VisitFields(ef::FieldVisitor& v) {
    v.Field("buttonText", buttonText);
}

// --- TimeRewardUI ------------------------------------------------------------------------------

void TimeRewardUI::Start() {
    if (ef::ui::Button* b = watchAdsBtn.Get()) {
        // Captures a Ref instead of `this` and resolves it on the click, so the listener does
        // nothing once the page can no longer be reached.
        b->onClick.AddListener([ref = ef::Ref<TimeRewardUI>(this)] {
            if (TimeRewardUI* ui = ref.Get()) ui->WatchAds();
        });
    }
    if (ef::ui::Button* b = closeButton.Get())
        b->onClick.AddListener([] { DailyScreen::Get().CloseDailyPage(); });
}

void TimeRewardUI::Update() {
    // Without a timer the page counts as not ready: the button is off and the text shows "00:00".
    const TimeRewardTimer* timer = TimeRewardTimer::Existing();
    const bool ready = timer && timer->Ready();
    if (ef::ui::Button* b = watchAdsBtn.Get()) b->interactable = ready && !videoUp_;
    if (ef::ui::Text* t = timeCountDownText.Get()) {
        t->text = ready ? DailyTexts::Get(DailyTexts::kTimeRewardReady)
                        : DailyTexts::Format(
                              DailyTexts::kTimeRewardNext,
                              TimeRewardTimer::CountdownText(timer ? timer->timeCountDown : 0));
    }
    if (ef::ui::Text* t = rewardText.Get()) t->text = fmt::format("+{}", CoinVideoReward());
}

// Checks the same conditions as the button's state, because that is only refreshed once a frame
// and this method is public.
void TimeRewardUI::WatchAds() {
    TimeRewardTimer* timer = TimeRewardTimer::Existing();
    if (videoUp_ || !timer || !timer->Ready()) return;
    // Set before the request: if the callback ran inside the call, setting it afterwards would
    // leave the button off for good.
    videoUp_ = true;
    API::ShowRewardOrFail([self = ef::Ref<TimeRewardUI>(this)](bool success) {
        // Cleared whether the video succeeded or not, and before the early returns, so that a
        // failed video can be tried again.
        if (TimeRewardUI* ui = self.Get()) ui->videoUp_ = false;
        // The timer is looked up again since the scene may have changed during the video. If it is
        // gone or its countdown is running again, nothing is paid.
        TimeRewardTimer* t = TimeRewardTimer::Existing();
        if (!success || !t || !t->Ready()) return;
        const int coins = CoinVideoReward();
        ef::Prefs::Transaction batch;
        GameConfig::SetGold(GameConfig::Gold() + static_cast<float>(coins));
        // Returning before ResetTime keeps the reward ready, so a failed save does not cost the
        // player another five minutes.
        if (!batch.Commit()) {
            ef::log::Error("Time reward: the coins could not be saved");
            return;
        }
        t->ResetTime();
        DailyScreen::Get().ShowCredited({.coins = coins});
    });
}

void TimeRewardUI::VisitFields(ef::FieldVisitor& v) {
    v.Field("watchAdsBtn", watchAdsBtn);
    v.Field("timeCountDownText", timeCountDownText);
    v.Field("rewardText", rewardText);
    v.Field("closeButton", closeButton);
}

// --- ReplayCountdownPanel ----------------------------------------------------------------------

void ReplayCountdownPanel::OnEnable() {
    // Ends a countdown left from an earlier enabling; two routines would otherwise write the same
    // text and buttons.
    StopRoutine(routine_);
    if (ef::GameObject* no = btnNo.Get()) no->SetActive(false);
    if (ef::ui::Button* replay = btnReplay.Get()) {
        replay->interactable = false;
        if (auto* image = replay->gameObject().GetComponent<ef::ui::Image>())
            image->sprite = grayButtonSprite;
    }
    routine_ = StartRoutine(Countdown());
}

// Six passes, from 5 to 0, each wait one second, so the code after the loop runs about six seconds
// after the start. References are resolved again after each wait because their objects may go away
// in between.
ef::Routine ReplayCountdownPanel::Countdown() {
    for (int n = 5; n >= 0; --n) {
        if (ef::ui::Text* t = timeText.Get()) t->text = std::to_string(n);
        // Two waits have passed by then, so the decline button appears about two seconds after the
        // panel opens.
        if (n == 3) {
            if (ef::GameObject* no = btnNo.Get()) no->SetActive(true);
        }
        co_await ef::WaitRealSeconds{1};
    }
    if (ef::ui::Button* replay = btnReplay.Get()) {
        replay->interactable = true;
        if (auto* image = replay->gameObject().GetComponent<ef::ui::Image>())
            image->sprite = blueButtonSprite;
    }
    // Set only when the countdown runs to its end; a routine stopped earlier leaves both flags as
    // they were.
    MainMenuFlags::isWin = false;
    MainMenuFlags::isLose = true;
}

void ReplayCountdownPanel::VisitFields(ef::FieldVisitor& v) {
    v.Field("timeText", timeText);
    v.Field("btnNo", btnNo);
    v.Field("btnReplay", btnReplay);
    v.Field("grayButtonSprite", grayButtonSprite);
    v.Field("blueButtonSprite", blueButtonSprite);
}

// --- ReviveNoticeMgr ---------------------------------------------------------------------------

void ReviveNoticeMgr::ShowReviveNoti(bool isRed) {
    // Both pets are set on each call, so a second call with the other colour swaps them instead of
    // showing both. Nothing here hides the panel again or fills in `textRevive`.
    if (ef::GameObject* panel = revivePanel.Get()) panel->SetActive(true);
    if (ef::GameObject* red = petRed.Get()) red->SetActive(isRed);
    if (ef::GameObject* blue = petBlue.Get()) blue->SetActive(!isRed);
}

void ReviveNoticeMgr::VisitFields(ef::FieldVisitor& v) {
    v.Field("petRed", petRed);
    v.Field("petBlue", petBlue);
    v.Field("revivePanel", revivePanel);
    v.Field("textRevive", textRevive);
}

}  // namespace ef::game
