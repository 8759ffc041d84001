/*
 * Shows one lottery box through its closed, opening and revealed states, without deciding or
 * paying anything. CloseBox puts the box back to its closed look, ChangeButton then switches it
 * from the free to the video button, and OpenBox starts a routine that plays the opening
 * animation, waits for its length and presents the reward. That routine is stopped whenever the
 * box is closed, reopened or disabled, so a late reveal can't land on a box that has been reset.
 */
#include "game/lottery/LotterySlotController.hpp"

#include <fmt/format.h>

#include "engine/scene/Fields.hpp"
#include "engine/skeleton/SkeletonImage.hpp"
#include "engine/skeleton/SkeletonTrack.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/CoreServices.hpp"
#include "game/level/MixSkinManager.hpp"
#include "game/level/TweenAnimation.hpp"

namespace ef::game {
namespace {

void Show(const ef::Ref<ef::GameObject>& o, bool visible) {
    if (ef::GameObject* g = o.Get()) g->SetActive(visible);
}
void Show(const ef::Ref<ef::ui::Button>& b, bool visible) {
    if (ef::ui::Button* button = b.Get()) button->gameObject().SetActive(visible);
}
// Places a reward display, shows it and restarts its pop-in.
void Present(const ef::Ref<ef::GameObject>& o, ef::Vec2 at) {
    ef::GameObject* g = o.Get();
    if (!g) return;
    if (auto* rt = g->GetComponent<ef::ui::RectTransform>()) rt->anchoredPosition = at;
    // Activated before the tween is restarted, so the pop-in runs on a visible object, from its
    // beginning each time.
    g->SetActive(true);
    if (auto* tween = g->GetComponent<TweenAnimation>()) tween->Restart();
}
void Dress(const ef::Ref<ef::ui::SkeletonImage>& ref, std::string_view nameChar, int skin) {
    ef::ui::SkeletonImage* s = ref.Get();
    // The preview's skeleton data may not be loaded yet when the reward appears, so it is loaded
    // on demand; if that gives no data, the preview stays as it is.
    if (s && !s->data()) s->Load(s->skeletonName);
    if (!s || !s->data()) return;
    if (auto composed = MixSkinManager::ComposeSkin(*s->data(), nameChar, skin, 0, false))
        s->SetSkin(*composed);
}

}  // namespace

void LotterySlotController::EnableAnimation() {
    if (auto* tween = gameObject().GetComponent<TweenAnimation>()) tween->Restart();
}

void LotterySlotController::CloseBox() {
    // A reveal still waiting from the last opening would otherwise hide the question mark and show
    // a reward on the closed box.
    StopRoutine(reveal_);
    isOpen = false;
    SetBoxAnimation(kCloseAnimation, true, 1);
    HideRewards();
    Show(textQuestionMark, true);
    // The free button is the default here; a caller whose free box is used follows up with
    // ChangeButton.
    Show(freeOpenButton, true);
    Show(openButton, false);
}

void LotterySlotController::HideRewards() {
    for (const auto* r : {&rewardCoin, &rewardHeart, &rewardMagnet, &rewardSkin}) Show(*r, false);
}

void LotterySlotController::ChangeButton() {
    Show(freeOpenButton, false);
    Show(openButton, !isOpen);
}

// Both buttons go at once, so the box can't be clicked during its animation. The value is an
// amount, seconds or a skin number, depending on the type.
void LotterySlotController::OpenBox(LotteryItemType type, int value) {
    isOpen = true;
    typeItemLottery = type;
    Show(openButton, false);
    Show(freeOpenButton, false);
    StopRoutine(reveal_);
    reveal_ = StartRoutine(Reveal(type, value));
}

ef::Routine LotterySlotController::Reveal(LotteryItemType type, int value) {
    SetBoxAnimation(kOpenAnimation, false, 1);
    // Real seconds match the animation only at time scale 1, which is what the line above passes.
    // Without a box skeleton the duration is 0 and the reward appears immediately.
    const float seconds = GetTimeDurationBoxAnimation(kOpenAnimation);
    if (seconds > 0) co_await ef::WaitRealSeconds(seconds);
    Show(textQuestionMark, false);
    CoreServices::Get().PlaySound(kOpenSound);
    auto setText = [](const ef::Ref<ef::ui::Text>& t, std::string s) {
        if (ef::ui::Text* text = t.Get()) text->text = std::move(s);
    };
    switch (type) {
        case LotteryItemType::COIN:
            setText(rewardCoinValueText, fmt::format("+{}", value));
            Present(rewardCoin, kRewardAt);
            break;
        case LotteryItemType::HEART:
            setText(rewardHeartValueText, fmt::format("+{}", value));
            Present(rewardHeart, kRewardAt);
            break;
        case LotteryItemType::MAGNET:
            setText(rewardMagnetValueText, fmt::format("{}s", value));
            Present(rewardMagnet, kRewardAt);
            break;
        case LotteryItemType::SKIN:
            // The reward object is activated first and its two previews are dressed afterwards,
            // both with the same skin number.
            Present(rewardSkin, kSkinAt);
            Dress(playerFire, "boy", value);
            Dress(playerIce, "girl", value);
            break;
    }
}

void LotterySlotController::SetBoxAnimation(const std::string& name, bool loop, float time) {
    ef::ui::SkeletonImage* box = boxSkeleton.Get();
    // Asking for the animation that is already current does nothing, so a looping "close" is not
    // restarted. The name is recorded only when the skeleton has data, so a request made too early
    // can be repeated later.
    if (!box || !box->data() || currentBoxAnimState == name) return;
    if (ef::SkeletonTrack* t = box->SetAnimation(0, name, loop)) t->timeScale = time;
    currentBoxAnimState = name;
}

float LotterySlotController::GetTimeDurationBoxAnimation(const std::string& name) const {
    const ef::ui::SkeletonImage* box = boxSkeleton.Get();
    return box ? box->AnimationDuration(name) : 0;
}

void LotterySlotController::OnDisable() {
    StopRoutine(reveal_);
    // Forgetting the name makes the next CloseBox set "close" again after the box is re-enabled,
    // instead of skipping it as already playing.
    currentBoxAnimState.clear();
}

void LotterySlotController::VisitFields(ef::FieldVisitor& v) {
    v.Field("textQuestionMark", textQuestionMark);
    v.Field("openButton", openButton);
    v.Field("freeOpenButton", freeOpenButton);
    v.Field("rewardCoin", rewardCoin);
    v.Field("rewardCoinValueText", rewardCoinValueText);
    v.Field("rewardHeart", rewardHeart);
    v.Field("rewardHeartValueText", rewardHeartValueText);
    v.Field("rewardMagnet", rewardMagnet);
    v.Field("rewardMagnetValueText", rewardMagnetValueText);
    v.Field("rewardSkin", rewardSkin);
    v.Field("playerFire", playerFire);
    v.Field("playerIce", playerIce);
    v.Field("boxSkeleton", boxSkeleton);
}

}  // namespace ef::game
