/*
 * Drives the reward box shown when a word is completed. OnEnable closes the box and hides the
 * rewards; opening it plays an animation whose completion calls GetReward, which draws an entry
 * from listItemConfigs, grants it at once and shows it. The drawn entry and amount stay in
 * typeItemReward and valueReward, because the later ad offer pays from them. Ad and animation
 * callbacks hold a Ref and test it, since the controller may be gone when they run.
 */
#include "game/level/WordCompletedController.hpp"

#include <algorithm>

#include "engine/core/Log.hpp"
#include "engine/scene/Fields.hpp"
#include "engine/skeleton/SkeletonImage.hpp"
#include "engine/skeleton/SkeletonTrack.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/APIExtension.hpp"
#include "game/core/CoreServices.hpp"
#include "game/core/EventDispatcherExtension.hpp"
#include "game/core/GameConfig.hpp"
#include "game/level/FlyingItemType.hpp"
#include "game/level/TweenAnimation.hpp"
#include "game/localization/LanguageManager.hpp"
#include "game/services/API.hpp"
#include "game/services/AnalyticsService.hpp"

namespace ef::game {
namespace {

// 2^24 steps: a float holds each integer below it exactly, so the quotient in RandomRateReward
// stays below 1.
constexpr int kRandomResolution = 1 << 24;

void SetActive(ef::Component* c, bool active) {
    if (c) c->gameObject().SetActive(active);
}
void SetActive(const ef::Ref<ef::GameObject>& o, bool active) {
    if (ef::GameObject* g = o.Get()) g->SetActive(active);
}
void SetText(const ef::Ref<ef::ui::Text>& t, const std::string& s) {
    if (ef::ui::Text* text = t.Get()) text->text = s;
}

// Picks one of the listed amounts with a uniform index; an empty list yields 0 instead of an
// invalid index.
int32_t PickAmount(const std::vector<int32_t>& amounts) {
    if (amounts.empty()) return 0;
    return amounts[static_cast<size_t>(
        APIExtension::RandomBelow(static_cast<int>(amounts.size())))];
}

}  // namespace

// One row of the reward table: rate is its share of the draw, and valueReward lists the amounts
// from which one is picked.
void ItemRewardConfig::VisitFields(ef::FieldVisitor& v) {
    v.Field("rate", rate);
    v.Field("typeItem", typeItem);
    v.Field("valueReward", valueReward);
}

std::string WordCompletedController::CompletedWord() {
    const int id = GameConfig::CurrentIDWordIngame();
    const int count = static_cast<int>(GameConfig::ListWordInGame.size());
    // Word ids count from 1, so id 1 is index 0. Ids outside the list are pulled to its first or
    // last word; the list must hold at least one.
    const int index = std::clamp(id - 1, 0, count - 1);
    return std::string(GameConfig::ListWordInGame[static_cast<size_t>(index)]);
}

void WordCompletedController::Start() {
    // Guards against binding twice, which would run each handler twice per click.
    if (bound_) return;
    bound_ = true;
    const ef::Ref<WordCompletedController> self(this);
    auto bind = [&self](const ef::Ref<ef::ui::Button>& button,
                        void (WordCompletedController::*handler)()) {
        if (ef::ui::Button* b = button.Get())
            b->onClick.AddListener([self, handler] {
                if (WordCompletedController* c = self.Get()) (c->*handler)();
            });
    };
    bind(openButton, &WordCompletedController::OpenButtonClick);
    bind(getWithAdsButton, &WordCompletedController::GetWithAdsButtonClick);
    bind(noThanksButton, &WordCompletedController::NoThanksButtonClick);
    bind(openWithAdsButton, &WordCompletedController::OpenWithAdsButtonClick);
}

void WordCompletedController::OnEnable() {
    countShow = 0;
    // Cancels a NoThanksLater left from an earlier showing; it would otherwise reveal the button
    // while the new box is still closed.
    StopAllRoutines();
    Init();
    HideBanner();
}

void WordCompletedController::HideBanner() {
    CoreServices::Get().HideBanner();
}

void WordCompletedController::Init() {
    SetActive(noThanksButton.Get(), false);
    SetActive(openWithAdsButton.Get(), false);
    SetActive(getWithAdsButton.Get(), false);
    // After Init the open button is the one way forward; the others wait for the reward.
    SetActive(openButton.Get(), true);
    for (const auto* display : {&rewardCoin, &rewardMagnet, &rewardHeart, &rewardSkin})
        SetActive(*display, false);
    SetText(wordDisplayText, CompletedWord());
    SetBoxAnimation("close", true, 1, {});
}

// Plays a box animation and calls callBack when it completes. With no skeleton or no such track
// the callback runs at once, so the player still gets the reward when the art is absent.
void WordCompletedController::SetBoxAnimation(const std::string& name, bool loop, float time,
                                              std::function<void()> callBack) {
    ef::ui::SkeletonImage* box = boxSkeleton.Get();
    ef::SkeletonTrack* track = box ? box->SetAnimation(0, name, loop) : nullptr;
    if (!track) {
        if (callBack) callBack();
        return;
    }
    track->timeScale = time;
    if (callBack)
        track->onComplete = [callBack = std::move(callBack),
                             done = false](ef::SkeletonTrack&) mutable {
            if (done) return;
            done = true;
            callBack();
        };
}

void WordCompletedController::OpenButtonClick() {
    // Hidden before the animation starts, so a second press cannot open the box again while it
    // plays.
    SetActive(openButton.Get(), false);
    SetBoxAnimation("open", false, 1, [self = ef::Ref<WordCompletedController>(this)] {
        if (WordCompletedController* c = self.Get()) c->GetReward();
    });
}

void WordCompletedController::OpenWithAdsButtonClick() {
    AnalyticsService::RewardVideoAd(RewardType::Request, RewardID::OpenBoxAdsWordCompleted);
    API::ShowRewardOrFail([self = ef::Ref<WordCompletedController>(this)](bool success) {
        if (!success) {
            AnalyticsService::RewardVideoAd(RewardType::Cancel, RewardID::OpenBoxAdsWordCompleted);
            // The button stays visible after a failed video, so the player can try again.
            return;
        }
        AnalyticsService::RewardVideoAd(RewardType::Completed, RewardID::OpenBoxAdsWordCompleted);
        WordCompletedController* c = self.Get();
        if (!c) return;
        SetActive(c->openWithAdsButton.Get(), false);
        c->SetBoxAnimation("open", false, 1, [self] {
            if (WordCompletedController* w = self.Get()) w->GetReward();
        });
    });
}

int32_t WordCompletedController::RandomRateReward() const {
    // Scales a random integer to a fraction from 0 up to but not including 1, the range
    // RateRewardAt expects.
    return RateRewardAt(static_cast<float>(APIExtension::RandomBelow(kRandomResolution)) /
                        static_cast<float>(kRandomResolution));
}

// Walks the rates as adjoining intervals, with s as the start of the current one. With rates 0.5,
// 0, 0.3, 0.2 and r = 0.6, entry 0 covers 0 to 0.5, entry 1 is skipped, and entry 2 covers 0.5 to
// 0.8, so the result is 2.
int32_t WordCompletedController::RateRewardAt(float r) const {
    float s = 0;
    for (size_t i = 0; i < listItemConfigs.size(); ++i) {
        const float rate = listItemConfigs[i].rate;
        if (rate == 0) continue;
        if (s <= r && r < s + rate) return static_cast<int32_t>(i);
        s += rate;
    }
    // Reached when r lies past the sum of the rates: with rates 0.5 and 0.3, an r of 0.9 falls
    // back to the first entry.
    return 0;
}

void WordCompletedController::ShowReward(const ef::Ref<ef::GameObject>& display, ef::Vec2 at) {
    ef::GameObject* go = display.Get();
    if (!go) return;
    if (auto* rt = go->GetComponent<ef::ui::RectTransform>()) rt->anchoredPosition = at;
    go->SetActive(true);
    // Restart plays the animation from its beginning even on a display that does not play when
    // enabled.
    if (auto* anim = go->GetComponent<TweenAnimation>()) anim->Restart();
}

void WordCompletedController::GetReward() {
    CoreServices::Get().PlaySound("OpenBox");
    HideBanner();
    // Drawing from an empty table would index out of range. The player gets the continue button
    // instead, so the popup can still be closed.
    if (listItemConfigs.empty()) {
        ef::log::Warning(
            "Word reward: the reward table is empty; set listItemConfigs in the layout");
        SetNoThanksLabel(kContinues);
        SetActive(noThanksButton.Get(), true);
        return;
    }
    // Kept in members because GetWithAdsButtonClick needs the same type and amount after this call
    // has ended.
    typeItemReward = listItemConfigs[static_cast<size_t>(RandomRateReward())];
    valueReward = PickAmount(typeItemReward.valueReward);
    const auto amount = static_cast<float>(valueReward);
    switch (typeItemReward.typeItem) {
        case RewardItemType::COIN:
            ShowReward(rewardCoin, kRewardPosition);
            SetText(rewardCoinValueText, "+" + std::to_string(valueReward));
            // The balance changes now and not on a button press, so closing the popup does not
            // lose the reward. Hearts and magnet time work the same way.
            GameConfig::SetGold(GameConfig::Gold() + amount);
            break;
        case RewardItemType::HEART:
            ShowReward(rewardHeart, kRewardPosition);
            SetText(rewardHeartValueText, "+" + std::to_string(valueReward));
            GameConfig::SetHeart(GameConfig::Heart() + amount);
            break;
        case RewardItemType::MAGNET:
            ShowReward(rewardMagnet, kRewardPosition);
            SetText(rewardMagnetValueText, std::to_string(valueReward) + "s");
            // The amount for a magnet is a time that adds to what is left, which is why its label
            // ends in "s".
            GameConfig::SetMagnetTime(GameConfig::MagnetTime() + amount);
            break;
        case RewardItemType::SKIN:
            ShowReward(rewardSkin, kSkinRewardPosition);
            // For a skin the picked amount is the skin's id and not a quantity; it is unlocked and
            // worn at once.
            GameConfig::UnlockSkin(valueReward);
            GameConfig::SetSelectedSkin(valueReward);
            PostEvent(this, EventID::UpdateShopSkin);
            break;
        case RewardItemType::COINPACKCHEST:
            break;
    }
    // Posted after the balances are written, so that listeners reading them see the new values.
    PostEvent(this, EventID::UpdateCoin);
    PostEvent(this, EventID::UpdateMagnetTime);

    // A skin cannot be doubled, so the ad offer is left out and the continue button appears
    // without a delay.
    if (typeItemReward.typeItem == RewardItemType::SKIN) {
        SetNoThanksLabel(kContinues);
        SetActive(noThanksButton.Get(), true);
        return;
    }
    SetActive(getWithAdsButton.Get(), true);
    // For coins and hearts this matches what the ad callback credits: a draw of 50 shows "+100",
    // paid on top of the 50 already granted.
    SetText(adsRewardValueText, "+" + std::to_string(2 * valueReward));
    if (ef::ui::Image* icon = adsRewardItemImage.Get()) {
        if (typeItemReward.typeItem == RewardItemType::HEART) icon->sprite = iconHeart;
        if (typeItemReward.typeItem == RewardItemType::COIN) icon->sprite = iconCoin;
    }
    SetActive(noThanksButton.Get(), false);
    // The ad offer stands alone for kNoThanksDelay before the way to decline it appears.
    StartRoutine(NoThanksLater());
}

ef::Routine WordCompletedController::NoThanksLater() {
    co_await ef::WaitSeconds{kNoThanksDelay};
    SetNoThanksLabel(kNoThanks);
    SetActive(noThanksButton.Get(), true);
}

// One button serves as both "no thanks" and "continue", and this swaps its text. The label must be
// a Text on the button's first child; without one, nothing changes. The argument is a key that
// LanguageManager turns into the shown text.
void WordCompletedController::SetNoThanksLabel(const char* text) {
    ef::ui::Button* b = noThanksButton.Get();
    if (!b || b->transform().childCount() == 0) return;
    if (auto* label = b->transform().GetChild(0)->gameObject().GetComponent<ef::ui::Text>())
        label->text = LanguageManager::Text(text);
}

void WordCompletedController::GetWithAdsButtonClick() {
    AnalyticsService::RewardVideoAd(RewardType::Request, RewardID::X2RewardWordCompleted);
    API::ShowRewardOrFail([self = ef::Ref<WordCompletedController>(this)](bool success) {
        if (!success) {
            AnalyticsService::RewardVideoAd(RewardType::Cancel, RewardID::X2RewardWordCompleted);
            return;
        }
        AnalyticsService::RewardVideoAd(RewardType::Completed, RewardID::X2RewardWordCompleted);
        WordCompletedController* c = self.Get();
        if (!c) return;
        // Hiding the button once the video is completed keeps the extra payout from being claimed
        // again.
        SetActive(c->getWithAdsButton.Get(), false);
        c->SetNoThanksLabel(kContinues);
        if (c->typeItemReward.typeItem == RewardItemType::COIN)
            CreditFlyingItems(FlyingItemType::Coin, 2 * c->valueReward);
        else if (c->typeItemReward.typeItem == RewardItemType::HEART)
            CreditFlyingItems(FlyingItemType::Heart, 2 * c->valueReward);
    });
}

// Closes the popup under either label. Nothing is paid here, because GetReward and the ad callback
// have already done so.
void WordCompletedController::NoThanksButtonClick() {
    countShow += 1;
    // The home screen refreshes its counters and buttons (MainMenuManager.SetHomeData); until
    // the home screen is built, every read-out follows UpdateCoin.
    EventDispatcher::PostEvent(EventID::UpdateCoin, nullptr);
    countShow = 0;
    // Deactivating is enough to close, since OnEnable rebuilds the state at the next showing.
    gameObject().SetActive(false);
}

void WordCompletedController::VisitFields(ef::FieldVisitor& v) {
    // The list goes through two callbacks: one lets the visitor set the length, the other visits
    // entry i, which must already exist by then.
    v.RecordList(
        "listItemConfigs", listItemConfigs.size(), [this](size_t n) { listItemConfigs.resize(n); },
        [this](ef::FieldVisitor& r, size_t i) { listItemConfigs[i].VisitFields(r); });
    v.Field("wordDisplayText", wordDisplayText);
    v.Field("adsRewardValueText", adsRewardValueText);
    v.Field("adsRewardItemImage", adsRewardItemImage);
    v.Field("iconHeart", iconHeart);
    v.Field("iconCoin", iconCoin);
    v.Field("rewardCoin", rewardCoin);
    v.Field("rewardCoinValueText", rewardCoinValueText);
    v.Field("rewardMagnet", rewardMagnet);
    v.Field("rewardMagnetValueText", rewardMagnetValueText);
    v.Field("rewardHeart", rewardHeart);
    v.Field("rewardHeartValueText", rewardHeartValueText);
    v.Field("rewardSkin", rewardSkin);
    v.Field("openButton", openButton);
    v.Field("openWithAdsButton", openWithAdsButton);
    v.Field("getWithAdsButton", getWithAdsButton);
    v.Field("noThanksButton", noThanksButton);
    v.Field("boxSkeleton", boxSkeleton);
}

}  // namespace ef::game
