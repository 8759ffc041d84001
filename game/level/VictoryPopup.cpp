/*
 * Runs the victory popup from its opening to the return home. OnEnable resets the amounts and
 * starts the delayed button, the celebration and the arrow. Sweep moves the arrow to one end and
 * calls itself for the way back, while WatchArrow polls the position and keeps valueXCoin in step
 * with the section below. The reward button freezes that multiplier before the video and pays with
 * it; the other button pays valueCoin alone. Both then go through CloseLater to the home scene.
 */
#include "game/level/VictoryPopup.hpp"

#include <algorithm>

#include "engine/scene/Fields.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/CoreServices.hpp"
#include "game/core/SceneIndex.hpp"
#include "game/core/SceneMgr.hpp"
#include "game/level/FlyingItemType.hpp"
#include "game/level/GameManager.hpp"
#include "game/level/UiConfetti.hpp"
#include "game/localization/LanguageManager.hpp"
#include "game/services/API.hpp"
#include "game/services/AnalyticsService.hpp"

namespace ef::game {
namespace {

const ef::Color kSectionGreen{0, 1, 0, 1};
constexpr float kSectionPopScale = 1.5f;
constexpr float kSectionPopSeconds = 0.2f;

void SetActive(ef::Component* c, bool active) {
    if (c) c->gameObject().SetActive(active);
}

// An effect that is not in the list or not set is skipped, so a layout with fewer effects still
// works.
void StartEffect(const std::vector<ef::Ref<UiConfetti>>& effects, size_t i) {
    if (i < effects.size())
        if (UiConfetti* e = effects[i].Get()) e->Play();
}

}  // namespace

// Sections are half-open: with bounds 0, 100, 200, an x of 100 gives section 1 and an x of 200
// gives -1. The second limit keeps the result a valid index into kMultipliers even if the layout
// lists more bounds.
int VictoryPopup::SectionAt(float x, const std::vector<float>& bounds) {
    for (size_t i = 0; i + 1 < bounds.size() && i < kMultipliers.size(); ++i)
        if (x >= bounds[i] && x < bounds[i + 1]) return static_cast<int>(i);
    return -1;
}

void VictoryPopup::Start() {
    // Listeners must be added once; a second set would make one click pay twice.
    if (bound_) return;
    bound_ = true;
    const ef::Ref<VictoryPopup> self(this);
    if (ef::ui::Button* b = noThanksButton.Get())
        b->onClick.AddListener([self] {
            if (VictoryPopup* p = self.Get()) p->NoThanksButtonClick();
        });
    if (ef::ui::Button* b = rewardCoinButton.Get())
        b->onClick.AddListener([self] {
            if (VictoryPopup* p = self.Get()) p->RewardCoinButtonClick();
        });
}

void VictoryPopup::OnEnable() {
    CoreServices::Get().HideBanner();
    const GameManager* flow = GameManager::Existing();
    const int32_t collected = flow ? flow->coinCollectOfLevel : 0;
    // 40 collected coins pay 100 and 250 pay 250. Exactly 100 counts as collected, so the note and
    // the amount agree.
    valueCoin = std::max(collected, kMinimumCoins);
    if (ef::ui::Text* t = baseAmountNoteText.Get())
        t->text = collected >= kMinimumCoins ? LanguageManager::Format(kCollectedNote, collected)
                                             : LanguageManager::Format(kMinimumNote, kMinimumCoins);
    SetActive(rewardCoinButton.Get(), true);
    if (ef::GameObject* block = blockClickObj.Get()) block->SetActive(false);
    ShowAmounts();

    SetActive(noThanksButton.Get(), false);
    // A timer left from an earlier showing would otherwise reveal the button before its full
    // delay.
    StopRoutine(noThanksRoutine_);
    noThanksRoutine_ = Invoke(
        [self = ef::Ref<VictoryPopup>(this)] {
            if (VictoryPopup* p = self.Get()) SetActive(p->noThanksButton.Get(), true);
        },
        kNoThanksDelay);

    for (const auto& e : listEffectWin)
        if (UiConfetti* c = e.Get()) c->Stop(true);
    StopRoutine(celebrateRoutine_);
    celebrateRoutine_ = StartRoutine(Celebrate());

    // No section has been seen yet, so the first one found counts as a change and gets its pop and
    // fresh amounts.
    lastSection_ = -1;
    StartSlider();
}

void VictoryPopup::OnDisable() {
    StopSlider();
}

void VictoryPopup::ShowAmounts() {
    if (ef::ui::Text* t = valueCoinCollectedValueText.Get()) t->text = std::to_string(valueCoin);
    if (ef::ui::Text* t = valueRewardCoinText.Get())
        t->text = std::to_string(valueCoin * valueXCoin);
}

// The sound and the first two effects start together at 0.5 s, and the third follows at 1.5 s,
// since the waits add up.
ef::Routine VictoryPopup::Celebrate() {
    co_await ef::WaitSeconds{kWinSoundDelay};
    CoreServices::Get().PlaySound("Win");
    StartEffect(listEffectWin, 0);
    StartEffect(listEffectWin, 1);
    co_await ef::WaitSeconds{kThirdEffectDelay};
    StartEffect(listEffectWin, 2);
}

// --- the arrow ----------------------------------------------------------------------------------

void VictoryPopup::StartSlider() {
    Sweep();
}

// Ends both halves of the slider, the arrow's tween and the routine that watches it. It may be
// called when nothing runs, as Sweep does before it starts.
void VictoryPopup::StopSlider() {
    ef::Tweener(arrowTween_).Kill();
    arrowTween_ = 0;
    if (ef::ui::RectTransform* arrow = arrowRect.Get()) ef::Tween::Kill(*arrow);
    StopRoutine(watchRoutine_);
    watchRoutine_ = {};
}

void VictoryPopup::Sweep() {
    // Stopping first keeps a single tween and a single watcher alive, however often Sweep is
    // called.
    StopSlider();
    ef::ui::RectTransform* arrow = arrowRect.Get();
    if (!arrow || listLimitPosXSlotSlider.size() < 6) return;
    // The ends of the bar are the first and the sixth bound, hence the size check above.
    const float targetX =
        arrowMoveLeft ? listLimitPosXSlotSlider.front() : listLimitPosXSlotSlider[5];
    const ef::Ref<VictoryPopup> self(this);
    // With SetSpeedBased the last argument is a speed and not a duration: at 400, a path of 800
    // units takes 2 s.
    arrowTween_ = ef::Tween::AnchorMoveTo(*arrow, {targetX, arrow->anchoredPosition.y}, kArrowSpeed)
                      .SetSpeedBased()
                      .SetEase(ef::Ease::InOutQuad)
                      .OnComplete([self] {
                          VictoryPopup* p = self.Get();
                          // A sweep that completes after the popup is gone or disabled must not
                          // start another.
                          if (!p || !p->isActiveAndEnabled()) return;
                          // The flip has to come before Sweep, which picks its target from this
                          // flag.
                          p->arrowMoveLeft = !p->arrowMoveLeft;
                          p->Sweep();
                      })
                      .id();
    watchRoutine_ = StartRoutine(WatchArrow());
}

ef::Routine VictoryPopup::WatchArrow() {
    for (;;) {
        // The tween reports its end but not the sections it crosses, so the position is read once
        // per frame.
        UpdateSection(false);
        co_await ef::NextFrame{};
    }
}

void VictoryPopup::UpdateSection(bool force) {
    const ef::ui::RectTransform* arrow = arrowRect.Get();
    if (!arrow) return;
    const int section = SectionAt(arrow->anchoredPosition.x, listLimitPosXSlotSlider);
    if (section < 0) return;  // between or past the sections the last one stays in force
    indexSlotSlider = section;
    valueXCoin = kMultipliers[static_cast<size_t>(section)];
    // The multiplier above is refreshed on each call, but the pop, the texts and the vibration
    // belong to a change of section; without this test they would run every frame.
    if (section == lastSection_ && !force) return;

    if (lastSection_ >= 0 && static_cast<size_t>(lastSection_) < listTextSlotSlider.size())
        if (ef::ui::Text* old = listTextSlotSlider[static_cast<size_t>(lastSection_)].Get())
            old->color = ef::Color::White();
    if (static_cast<size_t>(section) < listTextSlotSlider.size())
        if (ef::ui::Text* now = listTextSlotSlider[static_cast<size_t>(section)].Get()) {
            // A pop may still be running from the last pass. Killing it and resetting the scale
            // makes the new yoyo start from 1 and return to 1; otherwise it would settle at a
            // scale caught halfway.
            ef::Tween::Kill(now->transform());
            now->transform().SetLocalScale({1, 1, 1});
            now->color = kSectionGreen;
            ef::Tween::ScaleTo(now->transform(), kSectionPopScale, kSectionPopSeconds)
                .SetEase(ef::Ease::InOutQuad)
                .SetLoops(2, ef::LoopType::Yoyo);
        }
    lastSection_ = section;
    ShowAmounts();
    API::Vibrate(HapticTypes::MediumImpact);
}

// --- buttons
// ----------------------------------------------------------------------------------------

void VictoryPopup::RewardCoinButtonClick() {
    // Raised before the request, so that no second click gets in while the video is pending.
    if (ef::GameObject* block = blockClickObj.Get()) block->SetActive(true);
    // Reads the arrow one last time before it is frozen, so the multiplier paid is that of the
    // section it stops on.
    UpdateSection(false);
    StopSlider();
    AnalyticsService::RewardVideoAd(RewardType::Request, RewardID::XRewardVictory);
    // The popup may be gone when the answer arrives, so the analytics events are sent before p is
    // tested and the popup is touched only after.
    API::ShowRewardOrFail([self = ef::Ref<VictoryPopup>(this)](bool success) {
        VictoryPopup* p = self.Get();
        if (!success) {
            AnalyticsService::RewardVideoAd(RewardType::Cancel, RewardID::XRewardVictory);
            if (!p) return;
            if (ef::GameObject* block = p->blockClickObj.Get()) block->SetActive(false);
            // A failed video puts the popup back in play: clicks are allowed again and the arrow
            // resumes in the direction it had.
            if (p->isActiveAndEnabled()) p->StartSlider();
            return;
        }
        AnalyticsService::RewardVideoAd(RewardType::Completed, RewardID::XRewardVictory);
        if (!p) return;
        // The video may be answered within the 3 s delay; the pending timer would then show the
        // no-thanks button during the closing wait.
        p->StopRoutine(p->noThanksRoutine_);
        SetActive(p->rewardCoinButton.Get(), false);
        SetActive(p->noThanksButton.Get(), false);
        // A base of 150 with the arrow on the middle section pays 150 * 5 = 750.
        CreditFlyingItems(FlyingItemType::Coin, p->valueCoin * p->valueXCoin);
        p->StartRoutine(p->CloseLater());
    });
}

void VictoryPopup::NoThanksButtonClick() {
    if (ef::GameObject* block = blockClickObj.Get()) block->SetActive(true);
    StopSlider();
    CreditFlyingItems(FlyingItemType::Coin, valueCoin);
    StartRoutine(CloseLater());
}

ef::Routine VictoryPopup::CloseLater() {
    co_await ef::WaitSeconds{kCloseDelay};
    CloseButtonClick();
}

void VictoryPopup::CloseButtonClick() {
    // The flag is ignored: home is loaded whether the interstitial was shown or skipped.
    API::ShowFullOrSkip([](bool) { SceneMgr::LoadScene(kHomeSceneIndex, "HomePage", true); });
}

void VictoryPopup::VisitFields(ef::FieldVisitor& v) {
    v.Field("rewardCoinButton", rewardCoinButton);
    v.Field("noThanksButton", noThanksButton);
    v.Field("valueRewardCoinText", valueRewardCoinText);
    v.Field("valueCoinCollectedValueText", valueCoinCollectedValueText);
    v.Field("baseAmountNoteText", baseAmountNoteText);
    v.Field("listEffectWin", listEffectWin);
    v.Field("blockClickObj", blockClickObj);
    v.Field("arrowRect", arrowRect);
    v.Field("listLimitPosXSlotSlider", listLimitPosXSlotSlider);
    v.Field("listTextSlotSlider", listTextSlotSlider);
    // Visited as a field, so the layout can choose the direction of the first sweep.
    v.Field("arrowMoveLeft", arrowMoveLeft);
}

}  // namespace ef::game
