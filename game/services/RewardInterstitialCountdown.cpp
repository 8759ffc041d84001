/*
 * Shows a popup that counts down in real seconds and reports through a callback whether it ran out
 * (true) or was closed first (false). ShowPopup stores the callback and starts the CountDown
 * routine; the routine's end and ClosePopup both take the callback out of `PlayAds`, so whichever
 * comes first uses it up.
 */
#include "game/services/RewardInterstitialCountdown.hpp"

#include "engine/scene/Fields.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"
#include "game/localization/LanguageManager.hpp"

namespace ef::game {
namespace {

void Show(const ef::Ref<ef::GameObject>& object, bool on) {
    if (ef::GameObject* o = object.Get()) o->SetActive(on);
}

}  // namespace

void RewardInterstitialCountdown::VisitFields(ef::FieldVisitor& v) {
    v.Field("WaitingTime", WaitingTime);
    v.Field("textContent", textContent);
    v.Field("textCountDown", textCountDown);
    v.Field("content", content);
    v.Field("heartItem", heartItem);
    v.Field("magnetItem", magnetItem);
    v.Field("closeButton", closeButton);
}

void RewardInterstitialCountdown::Start() {
    if (ef::ui::Button* b = closeButton.Get())
        b->onClick.AddListener([self = ef::Ref<RewardInterstitialCountdown>(this)] {
            if (RewardInterstitialCountdown* m = self.Get()) m->ClosePopup(false);
        });
}

bool RewardInterstitialCountdown::IsOpen() const {
    const ef::GameObject* c = content.Get();
    return c && c->activeSelf();
}

void RewardInterstitialCountdown::ShowPopup(const std::string& message,
                                            RewardInterstitialItemType itemType,
                                            std::function<void(bool)> callback) {
    PlayAds = std::move(callback);
    countTime = WaitingTime;
    if (ef::ui::Text* t = textContent.Get()) t->text = message;
    Show(content, true);
    Show(heartItem, itemType == RewardInterstitialItemType::Heart);
    Show(magnetItem, itemType == RewardInterstitialItemType::Magnet);
    // An earlier countdown must stop first, or two routines would both decrement `countTime`.
    // Reopening also replaces a pending callback without calling it.
    StopRoutine(countdown_);
    countdown_ = StartRoutine(CountDown());
}

ef::Routine RewardInterstitialCountdown::CountDown() {
    while (true) {
        if (ef::ui::Text* t = textCountDown.Get())
            t->text = LanguageManager::Format(kCountdownText, countTime);
        co_await ef::WaitRealSeconds{1.0f};
        // Starting from 3, the text shows 3, 2 and 1, one second each, and the popup closes
        // without showing 0.
        --countTime;
        if (countTime <= 0) {
            // Closed from inside the countdown: the routine ends by returning, not by a stop.
            std::function<void(bool)> play = std::move(PlayAds);
            // A moved-from std::function is in an unspecified state, so it is emptied explicitly.
            PlayAds = nullptr;
            Hide();
            if (play) play(true);
            co_return;
        }
    }
}

void RewardInterstitialCountdown::Hide() {
    Show(content, false);
    Show(heartItem, false);
    Show(magnetItem, false);
}

// Passing true drops the callback uncalled; false, as the close button does, calls it with false.
void RewardInterstitialCountdown::ClosePopup(bool isDenyAds) {
    std::function<void(bool)> play = std::move(PlayAds);
    PlayAds = nullptr;
    Hide();
    StopRoutine(countdown_);
    if (!isDenyAds && play) play(false);
}

}  // namespace ef::game
