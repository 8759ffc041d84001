/*
 * Shows the outcome of an arena run and settles its coins. ShowResult runs each time the panel is
 * enabled: it reads the outcome from GameStickClashManager, and on a win credits the run's coins
 * at once, while on a loss they stay stored until a button pays them. Each button handler sets
 * busy_ and waits for an ad; its callback then pays through PayOut where coins are due and posts
 * the event that returns the arena to its idle screen. busy_ is cleared by a failed rewarded ad or
 * by the next ShowResult.
 */
#include "game/arena/StickClashResultPanel.hpp"

#include <fmt/format.h>

#include <memory>
#include <string_view>
#include <utility>

#include "engine/scene/Fields.hpp"
#include "engine/skeleton/SkeletonImage.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"
#include "game/arena/ArenaRewardFlyIn.hpp"
#include "game/arena/GameStickClashManager.hpp"
#include "game/core/EventDispatcherExtension.hpp"
#include "game/core/GameConfig.hpp"
#include "game/level/MixSkinManager.hpp"
#include "game/services/API.hpp"
#include "game/services/AnalyticsService.hpp"

namespace ef::game {

namespace {

void Show(const ef::Ref<ef::GameObject>& o, bool show) {
    if (ef::GameObject* g = o.Get()) g->SetActive(show);
}
void Show(const ef::Ref<ef::ui::Button>& b, bool show) {
    if (ef::ui::Button* button = b.Get()) button->gameObject().SetActive(show);
}
void SetText(const ef::Ref<ef::ui::Text>& t, std::string s) {
    if (ef::ui::Text* text = t.Get()) text->text = std::move(s);
}

// Pays `coins` now and shows them flying in; `then` runs when the icons have landed (or at
// once without a fly-in).
void PayOut(int coins, std::function<void()> then) {
    if (ArenaRewardFlyIn* fly = ArenaRewardFlyIn::Existing()) {
        fly->ShowItemAdd(FlyingItemType::Coin, StickClashResultPanel::kFlyingIcons, coins,
                         std::move(then));
        return;
    }
    GameConfig::SetGold(GameConfig::Gold() + float(coins));
    if (then) then();
}

}  // namespace

void StickClashResultPanel::Start() {
    auto bind = [this](const ef::Ref<ef::ui::Button>& b, void (StickClashResultPanel::*fn)()) {
        if (ef::ui::Button* button = b.Get())
            button->onClick.AddListener([self = ef::Ref<StickClashResultPanel>(this), fn] {
                if (StickClashResultPanel* p = self.Get()) (p->*fn)();
            });
    };
    bind(noThanksButton, &StickClashResultPanel::NoThankButtonClick);
    bind(replayButton, &StickClashResultPanel::ReplayButtonClick);
    bind(x2CoinRewardButton, &StickClashResultPanel::x2RewardCoinButtonClick);
    bind(getAdsRewardButton, &StickClashResultPanel::GetAdsRewardButtonClick);
}

void StickClashResultPanel::OnEnable() {
    ShowResult();
}

void StickClashResultPanel::ShowResult() {
    // Drops a "no thanks" reveal still pending from an earlier showing, which would otherwise
    // bring the button up too soon in this one.
    StopAllRoutines();
    busy_ = false;
    const GameStickClashManager* rules = GameStickClashManager::Existing();
    // Without a manager, or with both flags set, the run counts as lost.
    won_ = rules && rules->isWin && !rules->isLose;
    // The portraits are enabled with the panel, so they may not have loaded yet.
    MixSkinManager* mixer = MixSkinManager::Existing();
    for (auto [ske, who] : {std::pair{playerFireSke.Get(), "boy"}, {playerIceSke.Get(), "girl"}}) {
        if (!ske) continue;
        if (!ske->data()) ske->Load(ske->skeletonName);
        if (mixer) mixer->SetSkinSkeletonPreview(ske, who);
        const bool boy = std::string_view(who) == "boy";
        // Gives names such as "boy_win_sword_1", "girl_win_sword_2" and "girl_lose".
        ske->SetAnimation(
            0, fmt::format("{}_{}", who, won_ ? (boy ? "win_sword_1" : "win_sword_2") : "lose"),
            won_);
    }
    const int earned = GameConfig::CurrentGoldEarnStep();
    SetText(currentCoinEarnStepValueText, fmt::format("+{}", earned));
    SetText(xRewardCoinValueBtnText, fmt::format("+{}", earned * 2));
    if (won_) {
        // The won boss step has already raised the stored level, so the level just beaten is one
        // lower: stored 4 shows 3.
        SetText(levelText, fmt::format("关卡 {}", GameConfig::StickClashCurrentLevel() - 1));
        SetText(resultTitleText, kWinTitle);
        GameConfig::SetGold(GameConfig::Gold() + float(earned));
        // Cleared as soon as it is credited, so enabling the panel again pays nothing more.
        GameConfig::SetCurrentGoldEarnStep(0);
        const auto& offers = GameConfig::CoinAdsRewardWinClashMode;
        // ArenaRandom includes both ends, so the top index is size - 1; with three offers it draws
        // 0, 1 or 2.
        coinAdsRewardValue = offers[size_t(ArenaRandom(0, int(offers.size()) - 1))];
        SetText(coinAdsRewardValueText, fmt::format("+{}", coinAdsRewardValue));
        Show(coinAdsReward, true);
        Show(getAdsRewardButton, true);
        Show(winPopup, true);
        Show(losePopup, false);
        Show(replayButton, false);
        Show(x2CoinRewardButton, false);
        HideNoThanksFor(kNoThanksDelay);
        PostEvent(this, EventID::UpdateCoin);
        return;
    }
    SetText(levelText, fmt::format("关卡 {}", GameConfig::StickClashCurrentLevel()));
    SetText(resultTitleText, kLoseTitle);
    Show(winPopup, false);
    Show(losePopup, true);
    Show(coinAdsReward, false);
    Show(getAdsRewardButton, false);
    // A loss pays nothing here. With coins earned, the player picks between doubling them and "no
    // thanks", both of which read the stored amount; with none there is nothing to double, so only
    // replay is offered.
    if (earned > 0) {
        Show(replayButton, false);
        Show(x2CoinRewardButton, true);
        HideNoThanksFor(kNoThanksDelay);
    } else {
        Show(replayButton, true);
        Show(x2CoinRewardButton, false);
        Show(noThanksButton, false);
    }
}

void StickClashResultPanel::HideNoThanksFor(float seconds) {
    Show(noThanksButton, false);
    StopRoutine(noThanks_);
    noThanks_ = Invoke([this] { Show(noThanksButton, true); }, seconds);
}

void StickClashResultPanel::AfterInterstitial(std::function<void()> next) {
    auto once = std::make_shared<std::function<void()>>(std::move(next));
    // Both the timeout and the ad's answer call this, in either order. The first empties the
    // shared function before running it, so the second finds nothing to run, even when it comes
    // while the first is still running.
    auto go = [once] {
        if (!*once) return;
        // Set to null by hand after the move, because a moved-from std::function need not be
        // empty.
        auto run = std::move(*once);
        *once = nullptr;
        run();
    };
    // Counted in real time, so a paused or slowed game clock does not hold it back.
    InvokeRealtime(go, kInterstitialTimeout);
    API::ShowFullOrSkip([go](bool) { go(); });
}

void StickClashResultPanel::NoThankButtonClick() {
    if (busy_) return;
    busy_ = true;
    const bool won = won_;
    AfterInterstitial([self = ef::Ref<StickClashResultPanel>(this), won] {
        StickClashResultPanel* p = self.Get();
        // A win was credited in ShowResult, so only the event is left to send.
        if (won) {
            if (p) PostEvent(p, EventID::StickClashModeNextLevel);
            return;
        }
        const int earned = GameConfig::CurrentGoldEarnStep();
        // The stored amount is taken and cleared before the payout, and neither step needs the
        // panel, so the coins are paid even when it has gone; only the events need it.
        GameConfig::SetCurrentGoldEarnStep(0);
        PayOut(earned, [self] {
            if (StickClashResultPanel* q = self.Get()) {
                PostEvent(q, EventID::StickClashModeReplayLevel);
                PostEvent(q, EventID::UpdateCoin);
            }
        });
    });
}

void StickClashResultPanel::ReplayButtonClick() {
    if (busy_) return;
    busy_ = true;
    AfterInterstitial([self = ef::Ref<StickClashResultPanel>(this)] {
        if (StickClashResultPanel* p = self.Get()) PostEvent(p, EventID::StickClashModeReplayLevel);
    });
}

void StickClashResultPanel::x2RewardCoinButtonClick() {
    if (busy_) return;
    AnalyticsService::RewardVideoAd(RewardType::Request, RewardID::X2CoinStickClashLose);
    busy_ = true;
    API::ShowRewardOrFail([self = ef::Ref<StickClashResultPanel>(this)](bool success) {
        StickClashResultPanel* p = self.Get();
        if (!success) {
            AnalyticsService::RewardVideoAd(RewardType::Cancel, RewardID::X2CoinStickClashLose);
            // Frees the buttons again; the run's coins are untouched, so "no thanks" can still pay
            // them.
            if (p) p->busy_ = false;
            return;
        }
        AnalyticsService::RewardVideoAd(RewardType::Completed, RewardID::X2CoinStickClashLose);
        // Read only after the ad succeeded: 150 stored coins become 300, and the store drops to 0
        // so that they are not paid a second time.
        const int doubled = GameConfig::CurrentGoldEarnStep() * 2;
        GameConfig::SetCurrentGoldEarnStep(0);
        PayOut(doubled, [self] {
            if (StickClashResultPanel* q = self.Get()) {
                PostEvent(q, EventID::StickClashModeNextLevel);
                PostEvent(q, EventID::UpdateCoin);
            }
        });
    });
}

void StickClashResultPanel::GetAdsRewardButtonClick() {
    if (busy_) return;
    AnalyticsService::RewardVideoAd(RewardType::Request, RewardID::GetRewardStickClashWin);
    busy_ = true;
    API::ShowRewardOrFail([self = ef::Ref<StickClashResultPanel>(this)](bool success) {
        StickClashResultPanel* p = self.Get();
        if (!success) {
            AnalyticsService::RewardVideoAd(RewardType::Cancel, RewardID::GetRewardStickClashWin);
            if (p) p->busy_ = false;
            return;
        }
        AnalyticsService::RewardVideoAd(RewardType::Completed, RewardID::GetRewardStickClashWin);
        if (!p) return;
        // Comes on top of the run's coins, which ShowResult has already credited.
        PayOut(p->coinAdsRewardValue, [self] {
            if (StickClashResultPanel* q = self.Get()) {
                PostEvent(q, EventID::StickClashModeNextLevel);
                PostEvent(q, EventID::UpdateCoin);
            }
        });
    });
}

// Lists the scene references only; the outcome, the offer and busy_ are worked out at run time.
void StickClashResultPanel::VisitFields(ef::FieldVisitor& v) {
    v.Field("resultTitleText", resultTitleText);
    v.Field("levelText", levelText);
    v.Field("winPopup", winPopup);
    v.Field("losePopup", losePopup);
    v.Field("noThanksButton", noThanksButton);
    v.Field("replayButton", replayButton);
    v.Field("x2CoinRewardButton", x2CoinRewardButton);
    v.Field("getAdsRewardButton", getAdsRewardButton);
    v.Field("coinAdsReward", coinAdsReward);
    v.Field("coinAdsRewardValueText", coinAdsRewardValueText);
    v.Field("currentCoinEarnStepValueText", currentCoinEarnStepValueText);
    v.Field("xRewardCoinValueBtnText", xRewardCoinValueBtnText);
    v.Field("playerFireSke", playerFireSke);
    v.Field("playerIceSke", playerIceSke);
}

}  // namespace ef::game
