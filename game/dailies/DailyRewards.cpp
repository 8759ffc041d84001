/*
 * Runs one showing of the gift popup from opening to closing. OnEnable resets the showing and
 * ShowDailyReward paints the tiles, buttons and note from what DailyGift reports. Claim and
 * ClaimX2 both end in AfterClaim, which either repaints after a refusal or shows the gift and
 * starts the delayed Close. Two flags guard the claims: claimed_ from a paid claim until the next
 * showing, and videoUp_ while a video is running.
 */
#include "game/dailies/DailyRewards.hpp"

#include <fmt/format.h>

#include "engine/scene/Fields.hpp"
#include "engine/time/WallClock.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/CoreServices.hpp"
#include "game/core/EventDispatcher.hpp"
#include "game/core/GameConfig.hpp"
#include "game/dailies/DailyGift.hpp"
#include "game/dailies/DailyScreen.hpp"
#include "game/dailies/DailyTexts.hpp"
#include "game/services/API.hpp"

namespace ef::game {
namespace {

constexpr const char* kCoinIcon = "art/ui/hud/icon_coin";
constexpr const char* kHeartIcon = "art/ui/hud/icon_heart";
constexpr const char* kSkinIcon = "art/ui/hud/skin_gift";
constexpr ef::Color kToday{1, 0.85f, 0.3f, 1};
constexpr ef::Color kLater{0.75f, 0.75f, 0.8f, 1};
constexpr ef::Color kTaken{0.55f, 0.55f, 0.6f, 1};

void Show(const ef::Ref<ef::GameObject>& o, bool on) {
    if (ef::GameObject* g = o.Get()) g->SetActive(on);
}

// Looks the popup up through a Ref on each click, so a listener that outlives it does nothing.
template <typename Handler>
void BindObject(const ef::Ref<ef::GameObject>& o, DailyRewards* self, Handler handler) {
    ef::GameObject* g = o.Get();
    ef::ui::Button* b = g ? g->GetComponent<ef::ui::Button>() : nullptr;
    if (!b) return;
    b->onClick.AddListener([ref = ef::Ref<DailyRewards>(self), handler] {
        if (DailyRewards* c = ref.Get()) handler(*c);
    });
}

// Joins the parts the gift has, in the order skin, coins, hearts; a skin number of 0 is a real
// skin, so only a negative one means none. A gift with no part at all, such as a skin day taken
// plain, gets the text about the video instead.
std::string GiftText(const DailyGift::Gift& g) {
    std::string text;
    if (g.skin >= 0) text += DailyTexts::Get(DailyTexts::kGiftNewSkin) + " ";
    if (g.coins > 0)
        text += DailyTexts::Format(DailyTexts::kGiftCoins, std::to_string(g.coins)) + " ";
    if (g.hearts > 0) text += DailyTexts::Format(DailyTexts::kGiftHearts, std::to_string(g.hearts));
    return text.empty() ? DailyTexts::Get(DailyTexts::kGiftSkinByVideo) : text;
}

}  // namespace

void DailyRewards::Start() {
    BindObject(btnClaim, this, [](DailyRewards& d) { d.Claim(); });
    BindObject(btnClaimX2, this, [](DailyRewards& d) { d.ClaimX2(); });
    started_ = true;
    OnEnable();
}

// videoUp_ is not reset here: if the popup is shown again while a video is still running, both
// claims stay blocked until its callback arrives.
void DailyRewards::OnEnable() {
    if (!started_) return;  // Start shows it, after binding the buttons
    claimed_ = false;
    SetClaimable(true);
    // Shows both claim buttons when a gift is due, so it must run before the plain one is hidden
    // below.
    ShowDailyReward();
    // The plain claim comes after a moment, so the video claim is seen first.
    Show(btnClaim, false);
    // Without this, a popup reopened 2 s after its last opening would get the plain button from
    // the old timer after 1 s instead of 3.
    StopRoutine(plainRoutine_);
    // The Ref is passed as a parameter, not captured: a coroutine keeps its parameters in its own
    // frame, while the captures would vanish with this temporary lambda before the wait is over.
    plainRoutine_ = StartRoutine([](ef::Ref<DailyRewards> self) -> ef::Routine {
        co_await ef::WaitSeconds{kPlainClaimDelay};
        DailyRewards* d = self.Get();
        if (d && !d->claimed_) Show(d->btnClaim, DailyGift::Due(ef::WallClock::UtcNow()));
    }(ef::Ref<DailyRewards>(this)));
}

// Only switches whether the buttons answer; whether they are visible is set separately through
// Show.
void DailyRewards::SetClaimable(bool on) {
    for (const auto* o : {&btnClaim, &btnClaimX2}) {
        ef::GameObject* g = o->Get();
        if (auto* b = g ? g->GetComponent<ef::ui::Button>() : nullptr) b->interactable = on;
    }
}

// The number of gifts taken is also the index of the next one. With 2 taken and a gift due, tiles
// 0 and 1 are marked taken, tile 2 is today's and the rest are later ones; when none is due, tile
// 2 is dimmed like the rest.
void DailyRewards::ShowDailyReward() {
    const ef::EpochSeconds now = ef::WallClock::UtcNow();
    const int taken = DailyGift::Taken();
    const bool due = DailyGift::Due(now);
    for (size_t i = 0; i < dayName.size(); ++i) {
        const int d = static_cast<int>(i);
        if (ef::ui::Text* t = dayName[i].Get())
            t->text = DailyTexts::Format(DailyTexts::kDayName, std::to_string(d + 1));
        if (i < countReward.size()) {
            if (ef::ui::Text* t = countReward[i].Get()) {
                const DailyGift::Gift g = DailyGift::GiftOf(d, false);
                // Coins come before hearts; a plain gift with neither shows the word for a skin
                // instead of an amount.
                const int amount = g.coins > 0 ? g.coins : g.hearts;
                t->text =
                    amount > 0 ? fmt::format("+ {}", amount) : DailyTexts::Get(DailyTexts::kSkin);
            }
        }
        if (i < iconReward.size()) {
            if (ef::ui::Image* icon = iconReward[i].Get()) {
                // A skin day shows the skin even on the plain claim, which gives it only with
                // the video; once the skin is owned it shows the coins it pays instead.
                const DailyGift::Gift plain = DailyGift::GiftOf(d, false);
                const DailyGift::Gift video = DailyGift::GiftOf(d, true);
                icon->sprite = video.skin >= 0    ? kSkinIcon
                               : plain.hearts > 0 ? kHeartIcon
                                                  : kCoinIcon;
            }
        }
        if (i < frameReward.size()) {
            if (ef::ui::Image* f = frameReward[i].Get()) {
                f->color = d < taken ? kTaken : (d == taken && due) ? kToday : kLater;
            }
        }
        if (i < takenMark.size()) Show(takenMark[i], d < taken);
    }
    Show(btnClaim, due);
    Show(btnClaimX2, due);
    if (ef::ui::Text* t = noteText.Get()) {
        if (due) {
            t->text = DailyTexts::Format(DailyTexts::kGiftToday,
                                         GiftText(DailyGift::GiftOf(taken, false)));
        } else if (taken >= DailyGift::kDays) {
            t->text = DailyTexts::Get(DailyTexts::kGiftAllTaken);
        } else {
            t->text = DailyTexts::Get(DailyTexts::kGiftTomorrow);
        }
    }
}

void DailyRewards::Claim() {
    if (claimed_ || videoUp_) return;
    CoreServices::Get().PlaySound(kClickSound);
    AfterClaim(DailyGift::Claim(ef::WallClock::UtcNow(), false));
}

void DailyRewards::ClaimX2() {
    if (claimed_ || videoUp_) return;
    CoreServices::Get().PlaySound(kClickSound);
    // Set before the call, so a callback that answers at once can still clear it; set afterwards,
    // it would stay on and block both claims.
    videoUp_ = true;
    API::ShowRewardOrFail([self = ef::Ref<DailyRewards>(this)](bool success) {
        DailyRewards* d = self.Get();
        // Cleared before the result is looked at, so the buttons work again after a failed video
        // too.
        if (d) d->videoUp_ = false;
        // A failed video gives nothing; the plain claim stays.
        if (!success) return;
        // Uses the time at which the video ended, not the time of the press. The gift is claimed
        // even if the popup is gone, and then the screen shows it directly.
        const auto paid = DailyGift::Claim(ef::WallClock::UtcNow(), true);
        if (d) {
            d->AfterClaim(paid);
        } else if (paid) {
            DailyScreen::Get().ShowCredited({.coins = paid->coins, .hearts = paid->hearts});
        }
    });
}

// An empty result means nothing was paid: the tiles are painted again and the popup stays open
// with its claims still usable.
void DailyRewards::AfterClaim(const std::optional<DailyGift::Gift>& paid) {
    if (!paid) {
        ShowDailyReward();
        return;
    }
    // Set before anything else, so a further press during the closing delay returns at once;
    // OnEnable clears it for the next showing.
    claimed_ = true;
    SetClaimable(false);
    DailyScreen::Get().ShowCredited({.coins = paid->coins, .hearts = paid->hearts});
    if (paid->skin >= 0) EventDispatcher::PostEvent(EventID::UpdateShopSkin, this);
    ShowDailyReward();
    // Stops the timer of the plain button, which could otherwise still be waiting when the video
    // claim is taken early.
    StopRoutine(plainRoutine_);
    StartRoutine([](ef::Ref<DailyRewards> self) -> ef::Routine {
        co_await ef::WaitSeconds{kCloseDelay};
        if (DailyRewards* d = self.Get()) d->Close();
    }(ef::Ref<DailyRewards>(this)));
}

// Hides the popup first, so it is already inactive when the screen takes over.
void DailyRewards::Close() {
    gameObject().SetActive(false);
    DailyScreen::Get().DailyGiftClosed();
}

void DailyRewards::VisitFields(ef::FieldVisitor& v) {
    v.Field("dayName", dayName);
    v.Field("countReward", countReward);
    v.Field("frameReward", frameReward);
    v.Field("iconReward", iconReward);
    v.Field("takenMark", takenMark);
    v.Field("btnClaim", btnClaim);
    v.Field("btnClaimX2", btnClaimX2);
    v.Field("noteText", noteText);
}

}  // namespace ef::game
