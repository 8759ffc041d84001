/*
 * Keeps the popup's two tabs in step with the rules behind them: claims go to LoginStreak or
 * DailyMissionRules, which decide and pay, and the tab is then repainted from what they report.
 * Start binds the buttons and makes the first showing through OnEnable; later showings enter
 * OnEnable directly. CheckStreak paints the streak tab and RefreshMissions the mission tab, so a
 * handler calls the matching one after a change. The mission day has to be rolled over before its
 * tab is painted. It turns at local midnight and the streak at UTC midnight, so the tabs can move
 * on at different hours.
 */
#include "game/dailies/DailyPopupController.hpp"

#include <fmt/format.h>

#include "engine/core/Log.hpp"
#include "engine/scene/Fields.hpp"
#include "engine/store/Prefs.hpp"
#include "engine/time/WallClock.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/EventDispatcher.hpp"
#include "game/dailies/DailyMissionRules.hpp"
#include "game/dailies/DailyScreen.hpp"
#include "game/dailies/DailyTexts.hpp"
#include "game/dailies/LoginStreak.hpp"
#include "game/dailies/ShopPageController.hpp"
#include "game/services/API.hpp"

namespace ef::game {
namespace {

// A reference that resolves to nothing is skipped, so a layout may leave a part out without
// breaking the rest.
void Show(const ef::Ref<ef::GameObject>& o, bool on) {
    if (ef::GameObject* g = o.Get()) g->SetActive(on);
}

// Does nothing when the object or its Button is absent. The listener keeps a Ref instead of the
// raw pointer and looks it up on each click, so a click that outlives the popup calls no handler.
template <typename Handler>
void BindObject(const ef::Ref<ef::GameObject>& o, DailyPopupController* self, Handler handler) {
    ef::GameObject* g = o.Get();
    ef::ui::Button* b = g ? g->GetComponent<ef::ui::Button>() : nullptr;
    if (!b) return;
    b->onClick.AddListener([ref = ef::Ref<DailyPopupController>(self), handler] {
        if (DailyPopupController* c = ref.Get()) handler(*c);
    });
}

}  // namespace

void DailyPopupController::Awake() {
    Instance = this;
}

void DailyPopupController::OnDestroy() {
    // Cleared only while it still points here: if another popup has woken in the meantime, its
    // registration must survive this one's end.
    if (Instance == this) Instance = nullptr;
}

void DailyPopupController::Start() {
    // A wrong count is reported but does not stop the popup. CheckStreak bounds the highlight by
    // the size of day and walks imalock by its own size, so missing entries only leave steps
    // unmarked.
    if (day.size() != static_cast<size_t>(LoginStreak::kSteps) ||
        imalock.size() != static_cast<size_t>(LoginStreak::kSteps)) {
        ef::log::Errorf(
            "Daily popup \"{}\": \"day\" and \"imalock\" need {} entries each (one per streak "
            "step), not {} and {}",
            gameObject().name, LoginStreak::kSteps, day.size(), imalock.size());
    }
    // Must be read before the first RefreshMissions, which overwrites this same width with the
    // filled share; read later, the full width would be lost.
    if (ef::ui::RectTransform* fill = line2.Get()) barWidth_ = fill->sizeDelta.x;
    BindObject(btnClam, this, [](DailyPopupController& c) { c.clam(); });
    BindObject(btndailybonus, this, [](DailyPopupController& c) { c.btnDailybonus(); });
    BindObject(btndailymission, this, [](DailyPopupController& c) { c.btnDailymission(); });
    // The index is captured by value because the listener runs after the loop has ended. It is
    // also the tier number, so the entries must stand in the order easy, normal, hard.
    for (size_t i = 0; i < btnGo.size(); ++i) {
        BindObject(btnGo[i], this,
                   [i](DailyPopupController& c) { c.GoQuest(static_cast<int>(i)); });
    }
    for (size_t i = 0; i < btnClaimQuest.size(); ++i) {
        BindObject(btnClaimQuest[i], this,
                   [i](DailyPopupController& c) { c.ClaimQuest(static_cast<int>(i)); });
    }
    // The position in box is the index into kChestTable, so box[0] has to be the 8-point chest and
    // box[3] the 45-point one.
    for (size_t i = 0; i < box.size(); ++i) {
        BindObject(box[i], this,
                   [i](DailyPopupController& c) { c.OpenChest(static_cast<int>(i)); });
    }
    // The counterpart of BindObject for fields that refer to the Button itself; it takes a member
    // function without arguments and looks the popup up through a Ref in the same way.
    const auto bindButton = [this](const ef::Ref<ef::ui::Button>& button,
                                   void (DailyPopupController::*handler)()) {
        if (ef::ui::Button* b = button.Get()) {
            b->onClick.AddListener([ref = ef::Ref<DailyPopupController>(this), handler] {
                if (DailyPopupController* c = ref.Get()) (c->*handler)();
            });
        }
    };
    bindButton(closeButton, &DailyPopupController::xdaily);
    bindButton(okOutStaminaButton, &DailyPopupController::okOutStamina);
    bindButton(xOutStaminaButton, &DailyPopupController::xOutStamina);
    bindButton(buyStaminaButton, &DailyPopupController::BuyStamina);
    bindButton(buyGoldButton, &DailyPopupController::buyGold);
    bindButton(buyItemSkipButton, &DailyPopupController::buyItemSkip);
    // Has to be set before the call below, which otherwise returns at its first line and leaves
    // the first showing unpainted.
    started_ = true;
    OnEnable();
}

void DailyPopupController::OnEnable() {
    if (!started_) return;  // Start does the first showing, after binding its buttons
    // Written on every showing, so a language chosen meanwhile shows.
    for (size_t i = 0; i < dayName.size(); ++i) {
        if (ef::ui::Text* t = dayName[i].Get())
            t->text = DailyTexts::Format(DailyTexts::kDayName, std::to_string(i + 1));
    }
    // The tier bound keeps the cast within the three tiers even if the layout lists more texts.
    for (size_t i = 0; i < textCoinsQuest.size() && i < DailyMissionRules::kTiers; ++i) {
        if (ef::ui::Text* t = textCoinsQuest[i].Get()) {
            const int coins = DailyMissionRules::CoinsOf(static_cast<DailyMissionRules::Tier>(i));
            t->text = DailyTexts::Format(DailyTexts::kGiftCoins, std::to_string(coins));
        }
    }
    btnDailybonus();
    // The missions are painted here although the streak tab is in front, so the day is rolled
    // first; otherwise the old day's states and counters would be drawn.
    DailyMissionRules::RollDayOver(ef::WallClock::UtcNow(), DailyMissionRules::Random());
    RefreshMissions();
}

// Takes one reading of the streak and paints the button, countdown, highlight and claimed marks
// from it, so they agree with each other. It also stores canGetBonus, which clam tests before
// claiming.
void DailyPopupController::CheckStreak() {
    const LoginStreak::State s = LoginStreak::Check(ef::WallClock::UtcNow());
    dayCount = s.dayCount;
    canGetBonus = s.canClaim;
    Show(btnClam, s.canClaim);
    if (ef::ui::Text* t = textCDBonus.Get()) {
        // The countdown and the claim button exclude each other. Hiding this text also ends the
        // polling in FixedUpdate, which works only while the text is active.
        t->gameObject().SetActive(!s.canClaim);
        t->text = LoginStreak::CountdownText(s.secondsToNext);
    }
    // A step that is negative or beyond the array leaves the highlight where it was.
    if (s.highlighted >= 0 && static_cast<size_t>(s.highlighted) < day.size()) {
        ef::ui::RectTransform* anchor = day[static_cast<size_t>(s.highlighted)].Get();
        if (ef::ui::RectTransform* p = partical.Get(); p && anchor) {
            p->anchoredPosition = anchor->anchoredPosition;
        }
    }
    for (size_t i = 0; i < imalock.size(); ++i) Show(imalock[i], s.Claimed(static_cast<int>(i)));
}

// Repeats the whole check on each fixed step instead of counting seconds down itself, so the
// countdown follows the clock and cannot drift. While the text is hidden the step costs almost
// nothing.
void DailyPopupController::FixedUpdate() {
    ef::ui::Text* t = textCDBonus.Get();
    if (!t || !t->gameObject().activeInHierarchy()) return;
    // Left open across midnight: at zero the check offers the next claim.
    CheckStreak();
}

// The open tab's own button is hidden and its ima object shown. btnDailymission sets the same six
// objects the opposite way, so an object added to one must be added to the other.
void DailyPopupController::ShowStreakTab() {
    Show(popDailymission, false);
    Show(popDailyBonus, true);
    Show(btndailybonus, false);
    Show(btndailymission, true);
    Show(imadailybonus, true);
    Show(imadailymission, false);
}

void DailyPopupController::DailyBounus() {
    Show(popDaily, true);
    btnDailybonus();
}

void DailyPopupController::DailyMission() {
    Show(popDaily, true);
    btnDailymission();
}

void DailyPopupController::btnDailybonus() {
    ShowStreakTab();
    CheckStreak();
}

// Rolls the day again because the popup may have stayed open over local midnight since OnEnable
// did so.
void DailyPopupController::btnDailymission() {
    Show(popDailymission, true);
    Show(popDailyBonus, false);
    Show(btndailybonus, true);
    Show(btndailymission, false);
    Show(imadailybonus, false);
    Show(imadailymission, true);
    DailyMissionRules::RollDayOver(ef::WallClock::UtcNow(), DailyMissionRules::Random());
    RefreshMissions();
}

// Repaints the mission tab from stored values alone, so it can be called after any change and as
// often as needed. Each array is checked against its own size, so a shorter one leaves its tiers
// undrawn.
void DailyPopupController::RefreshMissions() {
    // Comes before the states are read, so a mission whose counter has just reached its target
    // shows its claim button in this same repaint.
    DailyMissionRules::Refresh();
    for (int i = 0; i < DailyMissionRules::kTiers; ++i) {
        const auto tier = static_cast<DailyMissionRules::Tier>(i);
        const auto index = static_cast<size_t>(i);
        const int state = DailyMissionRules::State(tier);
        if (index < textQuest.size()) {
            if (ef::ui::Text* t = textQuest[index].Get())
                t->text = DailyMissionRules::ProgressText(tier);
        }
        if (index < textDetailQuest.size()) {
            if (ef::ui::Text* t = textDetailQuest[index].Get())
                t->text = DailyMissionRules::Description(tier);
        }
        // The state picks one of three: the go button while open, the claim button once done, the
        // cleared mark once claimed.
        if (index < btnGo.size()) Show(btnGo[index], state == DailyMissionRules::kOpen);
        if (index < btnClaimQuest.size())
            Show(btnClaimQuest[index], state == DailyMissionRules::kDone);
        if (index < textClear.size()) Show(textClear[index], state == DailyMissionRules::kClaimed);
    }
    const int points = ef::Prefs::GetInt(DailyMissionRules::kKeyPoint, 0);
    if (ef::ui::Text* t = textPoint.Get()) t->text = std::to_string(points);
    // A negative width means Start found no fill to measure, so there is nothing to scale.
    if (ef::ui::RectTransform* fill = line2.Get(); fill && barWidth_ >= 0) {
        // With 15 points the share is 15 / 50 = 0.3, so a bar 400 wide is filled to 120. The cap
        // keeps the fill inside the bar above 50 points.
        const float share = std::min(
            1.0f, static_cast<float>(points) / static_cast<float>(DailyMissionRules::kBarPoints));
        fill->sizeDelta.x = barWidth_ * share;
    }
    // Opened chests are hidden. Opening the last one starts the bar again, and this loop then
    // brings all of them back.
    for (size_t i = 0; i < box.size(); ++i) {
        Show(box[i], !DailyMissionRules::ChestOpened(static_cast<int>(i)));
    }
}

// canGetBonus dates from the last check, so the claim itself has the last word: it gives a step
// above 0 only when there is a reward to show. The check afterwards runs either way and swaps the
// button for the countdown.
void DailyPopupController::clam() {
    if (!canGetBonus) return;
    const int step = LoginStreak::Claim(ef::WallClock::UtcNow());
    if (step > 0) {
        const LoginStreak::Reward r = LoginStreak::RewardOf(step);
        DailyScreen::Get().ShowCredited({.coins = r.coins, .hearts = r.hearts});
    }
    CheckStreak();
}

// The reward is shown only if the claim paid, so a second press on a claimed mission shows
// nothing. The repaint follows in both cases.
void DailyPopupController::ClaimQuest(int tier) {
    const auto t = static_cast<DailyMissionRules::Tier>(tier);
    if (DailyMissionRules::Claim(t))
        DailyScreen::Get().ShowCredited({.coins = DailyMissionRules::CoinsOf(t)});
    RefreshMissions();
}

void DailyPopupController::GoQuest(int tier) {
    const auto t = static_cast<DailyMissionRules::Tier>(tier);
    const auto& mission =
        DailyMissionRules::Table(t)[static_cast<size_t>(DailyMissionRules::Drawn(t))];
    if (mission.counter != DailyMissionRules::kKeyWatchAds) {
        xdaily();
        return;
    }
    // The view is counted even if the popup has gone by the time the video ends; only the repaint
    // needs it. Add rolls the day over first, so a video that ends after local midnight counts for
    // the new day.
    API::ShowRewardOrFail([self = ef::Ref<DailyPopupController>(this)](bool success) {
        if (!success) return;
        DailyMissionRules::Add(DailyMissionRules::kKeyWatchAds, 1, ef::WallClock::UtcNow());
        if (DailyPopupController* c = self.Get()) c->RefreshMissions();
    });
}

// The table is read only after the rules accepted the chest, so a refused index never reaches it.
void DailyPopupController::OpenChest(int chest) {
    if (DailyMissionRules::OpenChest(chest)) {
        DailyScreen::Get().ShowCredited(
            {.coins = DailyMissionRules::kChestTable[static_cast<size_t>(chest)].coins});
    }
    RefreshMissions();
}

void DailyPopupController::xdaily() {
    Show(popDaily, false);
    DailyScreen::Get().CloseDailyPage();
}

void DailyPopupController::BuyStamina() {
    DailyScreen::Get().OpenShop(ShopPageController::kStaminaTab);
}

void DailyPopupController::buyGold() {
    DailyScreen::Get().OpenShop(ShopPageController::kGoldTab);
}

void DailyPopupController::buyItemSkip() {
    DailyScreen::Get().OpenShop(ShopPageController::kSkipTab);
}

void DailyPopupController::ShowOutOfStamina() {
    Show(popOutStamina, true);
}

void DailyPopupController::okOutStamina() {
    BuyStamina();
    Show(popOutStamina, false);
}

void DailyPopupController::xOutStamina() {
    Show(popOutStamina, false);
}

// Lists the references set from outside. dayCount, canGetBonus, barWidth_ and started_ are left
// out because they are worked out at run time.
void DailyPopupController::VisitFields(ef::FieldVisitor& v) {
    v.Field("popDaily", popDaily);
    v.Field("popDailyBonus", popDailyBonus);
    v.Field("popDailymission", popDailymission);
    v.Field("btndailybonus", btndailybonus);
    v.Field("btndailymission", btndailymission);
    v.Field("imadailybonus", imadailybonus);
    v.Field("imadailymission", imadailymission);
    v.Field("btnClam", btnClam);
    v.Field("textCDBonus", textCDBonus);
    v.Field("day", day);
    v.Field("partical", partical);
    v.Field("imalock", imalock);
    v.Field("popOutStamina", popOutStamina);
    v.Field("closeButton", closeButton);
    v.Field("okOutStaminaButton", okOutStaminaButton);
    v.Field("xOutStaminaButton", xOutStaminaButton);
    v.Field("buyStaminaButton", buyStaminaButton);
    v.Field("buyGoldButton", buyGoldButton);
    v.Field("buyItemSkipButton", buyItemSkipButton);
    v.Field("dayName", dayName);
    v.Field("textCoinsQuest", textCoinsQuest);
    v.Field("textQuest", textQuest);
    v.Field("textDetailQuest", textDetailQuest);
    v.Field("btnGo", btnGo);
    v.Field("btnClaimQuest", btnClaimQuest);
    v.Field("textClear", textClear);
    v.Field("textPoint", textPoint);
    v.Field("line2", line2);
    v.Field("box", box);
}

}  // namespace ef::game
