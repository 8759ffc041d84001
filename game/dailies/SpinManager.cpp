/*
 * Runs the prize wheel popup: it draws a slot, turns the wheel to it, offers the prize, and then
 * offers a milestone reward if one is due. The slot goes to SpinRules::StartTurn before the wheel
 * moves, so the animation only shows a result already fixed. A turn passes through StartSpin,
 * Spin, Update, ShowReward, Collect and LoadDataProGress; a due milestone is then paid by
 * ClickBtnGet2. A pending slot, isStarted and showingMilestone_ each keep the spin buttons hidden.
 * Start must load the wheel and milestones before OnEnable draws from them.
 */
#include "game/dailies/SpinManager.hpp"

#include <cmath>
#include <random>

#include <fmt/format.h>

#include "engine/core/Log.hpp"
#include "engine/scene/Fields.hpp"
#include "engine/time/Time.hpp"
#include "engine/time/WallClock.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/CoreServices.hpp"
#include "game/core/EventDispatcher.hpp"
#include "game/core/GameConfig.hpp"
#include "game/dailies/DailyScreen.hpp"
#include "game/dailies/DailyTexts.hpp"
#include "game/services/API.hpp"

namespace ef::game {
namespace {

constexpr const char* kCoinIcon = "art/ui/hud/icon_coin";
constexpr const char* kHeartIcon = "art/ui/hud/icon_heart";
constexpr const char* kSkinIcon = "art/ui/hud/skin_gift";

void Show(const ef::Ref<ef::GameObject>& o, bool on) {
    if (ef::GameObject* g = o.Get()) g->SetActive(on);
}

template <typename Handler>
void BindObject(const ef::Ref<ef::GameObject>& o, SpinManager* self, Handler handler) {
    ef::GameObject* g = o.Get();
    ef::ui::Button* b = g ? g->GetComponent<ef::ui::Button>() : nullptr;
    if (!b) return;
    b->onClick.AddListener([ref = ef::Ref<SpinManager>(self), handler] {
        if (SpinManager* c = ref.Get()) handler(*c);
    });
}

// The first test that matches names the prize. Skin is tested with >= 0 because index 0 counts as
// a skin; a prize with no skin, hearts or magnet reads as coins.
std::string PrizeText(const SpinRules::Prize& p) {
    if (p.skin >= 0) return DailyTexts::Get(DailyTexts::kSpinNewSkin);
    if (p.hearts > 0) return DailyTexts::Format(DailyTexts::kSpinHearts, std::to_string(p.hearts));
    if (p.magnetSeconds > 0)
        return DailyTexts::Format(DailyTexts::kSpinMagnet, std::to_string(p.magnetSeconds));
    return DailyTexts::Format(DailyTexts::kSpinCoins, std::to_string(p.coins));
}

// Only shows a prize, so callers run it after SpinRules has returned it as paid. Credit has no
// place for a skin, which is announced by an event instead.
void Fly(const SpinRules::Prize& p) {
    DailyScreen::Get().ShowCredited(
        {.coins = p.coins, .hearts = p.hearts, .magnetSeconds = p.magnetSeconds});
    if (p.skin >= 0) EventDispatcher::PostEvent(EventID::UpdateShopSkin, nullptr);
}

}  // namespace

void SpinManager::Start() {
    const AppInfo& remote = API::RecordOf(&API::ApiInfor);
    wheel_ =
        SpinRules::Checked({remote.listTypeSpin, remote.listValueSpin, remote.listPercentageSpin});
    const SpinConfig& config = API::RecordOf(&API::spinconfig);
    milestones_ =
        SpinRules::CheckedMilestones(config.CountGetReward, config.RewardType, config.Reward);
    // The full width is measured once, before LoadDataProGress shrinks the bar; measured later, it
    // would be scaled from an already scaled width.
    if (ef::ui::RectTransform* fill = imgSlideProgress.Get()) barWidth_ = fill->sizeDelta.x;
    BindObject(btnSpin, this, [](SpinManager& s) { s.StartSpin(false); });
    BindObject(btnSpinAds, this, [](SpinManager& s) { s.StartSpin(true); });
    BindObject(x2Btn, this, [](SpinManager& s) { s.ClickBtnX2Reward(); });
    BindObject(nothanksBtn, this, [](SpinManager& s) { s.ClickBtnGetReward(); });
    BindObject(btnget2, this, [](SpinManager& s) { s.ClickBtnGet2(); });
    if (ef::ui::Button* close = closeButton.Get()) {
        close->onClick.AddListener([ref = ef::Ref<SpinManager>(this)] {
            if (SpinManager* s = ref.Get()) s->Close();
        });
    }
    started_ = true;
    OnEnable();
}

void SpinManager::OnEnable() {
    if (!started_) return;  // Start does the first opening, after reading the remote wheel
    GameConfig::SetTutorialClickBtnSpin(true);
    LabelSlots();
    Show(RewardPanel, false);
    showingMilestone_ = false;
    // A negative value means no wait is running. Both are cleared so that one left from the last
    // opening cannot fire.
    prizeIn_ = collectIn_ = -1;
    // A prize drawn by a turn that never finished (the popup closed, the game killed) is
    // offered now.
    if (SpinRules::PendingSlot()) ShowReward();
    // While a prize is pending this updates the bar but opens no milestone, so it does not take
    // RewardPanel from the prize offered just above.
    LoadDataProGress();
    ShowButtons();
}

// Runs again after a skin is won, because that slot's prize can change once the skin is owned.
void SpinManager::LabelSlots() {
    for (size_t i = 0; i < listItemSpin.size() && i < wheel_.values.size(); ++i) {
        ef::ui::Text* t = listItemSpin[i].Get();
        if (!t) continue;
        const SpinRules::Prize p = SpinRules::PrizeOf(wheel_, static_cast<int>(i));
        t->text =
            p.skin >= 0 ? DailyTexts::Get(DailyTexts::kSkin) : fmt::format("+{}", wheel_.values[i]);
        if (i < listIconSpin.size()) {
            if (ef::ui::Image* icon = listIconSpin[i].Get()) {
                icon->sprite = p.skin >= 0 ? kSkinIcon : p.hearts > 0 ? kHeartIcon : kCoinIcon;
            }
        }
    }
}

void SpinManager::Close() {
    if (isStarted) return;  // the wheel is turning
    gameObject().SetActive(false);
    DailyScreen::Get().CloseDailyPage();
}

// Works the spin and close buttons out from the current state. Update calls it each frame while
// the wheel is still, which keeps the countdown moving. With no seconds left the free button
// shows, otherwise the video one, and neither while a turn, a prize or a milestone is open.
void SpinManager::ShowButtons() {
    const ef::EpochSeconds left = SpinRules::SecondsToFreeSpin(ef::WallClock::UtcNow());
    const bool busy = isStarted || SpinRules::PendingSlot().has_value() || showingMilestone_;
    Show(btnSpin, left == 0 && !busy);
    Show(btnSpinAds, left > 0 && !busy);
    Show(timeObject, left > 0);
    if (ef::ui::Button* close = closeButton.Get()) close->interactable = !isStarted;
    if (ef::ui::Text* t = timePackOfferText.Get()) t->text = SpinRules::CountdownText(left);
    if (ef::ui::Text* t = progressText.Get()) {
        const int last = milestones_.last();
        // Spins beyond the last milestone are capped: with a last of 20, 23 spins read "20/20".
        t->text = fmt::format("{}/{}", std::min(GameConfig::CountSpin(), last), last);
    }
}

void SpinManager::LoadDataProGress() {
    const bool all = GameConfig::CollectedSpincount() >= SpinRules::kMilestones;
    Show(process, !all);
    if (all) return;
    const int last = milestones_.last();
    if (ef::ui::RectTransform* fill = imgSlideProgress.Get(); fill && barWidth_ >= 0) {
        // With a full width of 400 and a last milestone at 20, 5 spins give a share of 0.25 and a
        // bar 100 wide.
        const float share =
            std::min(1.0f, static_cast<float>(GameConfig::CountSpin()) / static_cast<float>(last));
        fill->sizeDelta.x = barWidth_ * share;
    }
    for (size_t m = 0; m < listItemProgress.size(); ++m) {
        if (SpinMilestoneMarker* marker = listItemProgress[m].Get())
            marker->LoadData(milestones_, static_cast<int>(m), std::max(0.0f, barWidth_));
    }
    // A milestone waits for the wheel's own prize.
    if (isStarted || SpinRules::PendingSlot()) return;
    if (!SpinRules::DueMilestone(milestones_.counts)) return;
    const int due = *SpinRules::DueMilestone(milestones_.counts);
    const SpinRules::Prize p = SpinRules::MilestonePrize(milestones_, due);
    if (ef::ui::Text* t = txtReward.Get()) t->text = PrizeText(p);
    showingMilestone_ = true;
    CoreServices::Get().PlaySound(kWinSound);
    Show(RewardPanel, true);
    Show(x2Btn, false);
    Show(nothanksBtn, false);
    Show(btnget2, true);
}

// The panel is hidden and the flag cleared before LoadDataProGress, which may find another
// milestone due and open the panel again at once. ShowButtons comes last so that it sees the
// outcome.
void SpinManager::ClickBtnGet2() {
    const auto paid = SpinRules::CollectMilestone(milestones_);
    Show(RewardPanel, false);
    showingMilestone_ = false;
    if (paid) Fly(*paid);
    LoadDataProGress();
    ShowButtons();
}

// Refuses during a turn or while a prize is unpaid. A free turn starts at once; the other waits
// for the video, and nothing turns if that fails or the popup has gone.
void SpinManager::StartSpin(bool ads) {
    if (isStarted || SpinRules::PendingSlot()) return;
    if (!ads) {
        Spin(true);
        return;
    }
    API::ShowRewardOrFail([self = ef::Ref<SpinManager>(this)](bool success) {
        if (SpinManager* s = self.Get(); s && success) s->Spin(false);
    });
}

void SpinManager::Spin(bool free) {
    static std::mt19937 random{std::random_device{}()};
    const int r = std::uniform_int_distribution<int>(0, 99)(random);
    const int slot = SpinRules::SlotFor(wheel_, r);
    // StartTurn can refuse. Nothing has moved yet, so returning here leaves the wheel as it was.
    if (!SpinRules::StartTurn(wheel_, slot, free, ef::WallClock::UtcNow())) return;
    ef::log::Infof("Index:{}", slot);
    // Strictly inside the slot: at its first degree the pointer would sit on the line
    // between two slots, showing one prize and paying the other.
    const int a = static_cast<int>(kSlotDegrees) * slot +
                  std::uniform_int_distribution<int>(1, static_cast<int>(kSlotDegrees) - 1)(random);
    // If slots were 45 degrees wide, slot 2 would give a value of a from 91 to 134.
    finalAngle = StopAngle(a);
    currentLerpRotationTime = 0;
    isStarted = true;
    CoreServices::Get().PlaySound(kSpinSound);
    ShowButtons();
}

// At rest this runs down the two waits and refreshes the buttons. During a turn it eases the angle
// from startAngle to finalAngle, and the last frame starts the wait before the prize is shown.
void SpinManager::Update() {
    if (!isStarted) {
        // Both waits run in scaled game time, and only while the popup is open: a popup closed
        // meanwhile offers the prize again, from the start, when it opens.
        if (prizeIn_ >= 0 && (prizeIn_ -= ef::Time::DeltaTime()) < 0) ShowReward();
        // Testing for >= 0 before subtracting makes each wait fire once: it drops below zero and
        // is skipped from then on.
        if (collectIn_ >= 0 && (collectIn_ -= ef::Time::DeltaTime()) < 0) Show(nothanksBtn, true);
        ShowButtons();
        return;
    }
    // Capped so that a long frame cannot carry the wheel past its final angle.
    currentLerpRotationTime =
        std::min(kTurnSeconds, currentLerpRotationTime + ef::Time::DeltaTime());
    const float u = Smootherstep(currentLerpRotationTime / kTurnSeconds);
    const float angle = startAngle + (finalAngle - startAngle) * u;
    if (ef::ui::RectTransform* c = Circle.Get()) c->transform().SetLocalRotation(angle);
    if (currentLerpRotationTime < kTurnSeconds) return;
    isStarted = false;
    // Drops the whole turns but keeps the wheel's position: 1935 becomes 135, where the next turn
    // starts.
    startAngle = std::fmod(finalAngle, 360.0f);
    prizeIn_ = kPrizeDelay;
}

void SpinManager::ShowReward() {
    // The prize comes from the stored slot and not from the wheel's angle, so it is the same after
    // a turn and on reopening.
    const auto slot = SpinRules::PendingSlot();
    if (!slot) return;
    const SpinRules::Prize p = SpinRules::PrizeOf(wheel_, *slot);
    if (ef::ui::Text* t = txtReward.Get()) t->text = PrizeText(p);
    showingMilestone_ = false;
    CoreServices::Get().PlaySound(kWinSound);
    Show(RewardPanel, true);
    // A prize that can be doubled offers the doubling first; one that cannot (a new skin, the
    // coins of a skin already owned) is collected at once rather than leave a panel with
    // nothing to press.
    Show(x2Btn, p.doublable);
    Show(nothanksBtn, !p.doublable);
    // For a prize that can be doubled, Update shows the plain collect button only once this delay
    // has run out.
    collectIn_ = p.doublable ? kCollectDelay : -1;
    Show(btnget2, false);
}

// The panel closes first because LoadDataProGress may open it again for a milestone this prize was
// holding back. Clearing collectIn_ stops a running wait from showing nothanksBtn afterwards. When
// PayPending returns nothing, no reward is animated.
void SpinManager::Collect(int multiplier) {
    const auto paid = SpinRules::PayPending(wheel_, multiplier);
    Show(RewardPanel, false);
    collectIn_ = -1;
    if (paid) {
        Fly(*paid);
        if (paid->skin >= 0) LabelSlots();
    }
    LoadDataProGress();
    ShowButtons();
}

void SpinManager::ClickBtnGetReward() {
    Collect(1);
}

void SpinManager::ClickBtnX2Reward() {
    API::ShowRewardOrFail([self = ef::Ref<SpinManager>(this)](bool success) {
        // A failed video keeps the panel: the prize can still be collected plain.
        if (SpinManager* s = self.Get(); s && success) s->Collect(2);
    });
}

void SpinManager::VisitFields(ef::FieldVisitor& v) {
    v.Field("Circle", Circle);
    v.Field("btnSpin", btnSpin);
    v.Field("btnSpinAds", btnSpinAds);
    v.Field("timeObject", timeObject);
    v.Field("timePackOfferText", timePackOfferText);
    v.Field("listItemSpin", listItemSpin);
    v.Field("listIconSpin", listIconSpin);
    v.Field("RewardPanel", RewardPanel);
    v.Field("txtReward", txtReward);
    v.Field("x2Btn", x2Btn);
    v.Field("nothanksBtn", nothanksBtn);
    v.Field("progressText", progressText);
    v.Field("closeButton", closeButton);
    v.Field("btnget2", btnget2);
    v.Field("process", process);
    v.Field("imgSlideProgress", imgSlideProgress);
    v.Field("listItemProgress", listItemProgress);
}

void SpinMilestoneMarker::LoadData(const SpinRules::Milestones& m, int id, float barWidth) {
    // A marker whose id lies beyond the milestones reads the last entry instead of running past
    // the tables.
    const auto i = static_cast<size_t>(std::clamp(id, 0, SpinRules::kMilestones - 1));
    const int count = m.counts[i];
    if (ef::ui::Text* t = txtCountSpin.Get()) t->text = std::to_string(count);
    const int kind = m.kinds[i];
    // Kinds 4 and 5 are treated as skins: they show a question mark for the amount, and their icon
    // is hidden below.
    if (ef::ui::Text* t = txtReward.Get())
        t->text = kind == 4 || kind == 5 ? std::string("?") : std::to_string(m.rewards[i]);
    if (auto* rect = gameObject().GetComponent<ef::ui::RectTransform>()) {
        // Uses the same scale as the bar's fill, so the fill reaches the marker when its count is
        // met: 5 of 20 on a bar 400 wide gives 100.
        rect->anchoredPosition.x =
            barWidth * static_cast<float>(count) / static_cast<float>(m.last());
    }
    if (ef::ui::Image* icon = iconGift.Get()) {
        const bool skin = kind == 4 || kind == 5;
        icon->gameObject().SetActive(!skin);
        icon->sprite = kind == 2 ? tim : kind == 3 ? namcham : coin;
    }
    // CollectedSpincount is a number of milestones, so a value of 2 marks ids 0 and 1 as done.
    const bool done = id < GameConfig::CollectedSpincount();
    if (auto* marker = gameObject().GetComponent<ef::ui::Image>())
        marker->sprite = done ? collected : notcollected;
}

void SpinMilestoneMarker::VisitFields(ef::FieldVisitor& v) {
    v.Field("iconGift", iconGift);
    v.Field("txtCountSpin", txtCountSpin);
    v.Field("txtReward", txtReward);
    v.Field("collected", collected);
    v.Field("notcollected", notcollected);
    v.Field("coin", coin);
    v.Field("tim", tim);
    v.Field("namcham", namcham);
}

}  // namespace ef::game
