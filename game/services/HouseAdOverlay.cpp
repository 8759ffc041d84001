/*
 * Builds the full-screen ad once, hidden, and then only changes its texts and visibility. Create
 * fills the widget references, Show sets the card's texts and turns the canvas on, SetCountdown
 * updates the countdown and close labels, and Hide turns the canvas off. It keeps no timer: its
 * owner supplies the seconds and the finished flag, and receives taps through onClose and
 * onCardClick.
 */
#include "game/services/HouseAdOverlay.hpp"

#include "engine/scene/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/localization/LanguageManager.hpp"
#include "game/services/ServicesUi.hpp"

namespace ef::game {
namespace {

// Rows of the translation table.
constexpr const char* kAdLabel = "AdTag";
constexpr const char* kCloseLabel = "Close";
constexpr const char* kSkipLabel = "AdSkip";
// The two countdown rows go through LanguageManager::Format with the seconds left; the other rows
// are used as plain text.
constexpr const char* kRewardCountdown = "AdRewardCountdown";
constexpr const char* kRewardEarned = "AdRewardEarned";
constexpr const char* kInterCountdown = "AdCountdown";

// The text getters return references, so they need a string that outlives the call when their
// label is missing.
const std::string kEmpty;

}  // namespace

HouseAdOverlay* HouseAdOverlay::Create(Transform* parent) {
    ui::Canvas* canvas =
        ServicesUi::CreateCanvas("HouseAdOverlay", parent, ServicesUi::kAdOverlayOrder);
    Transform* root = &canvas->transform();
    auto* overlay = canvas->gameObject().AddComponent<HouseAdOverlay>();
    overlay->root_ = &canvas->gameObject();

    ServicesUi::CreateFill("Dim", root, {0, 0, 0, 0.85f});
    ui::Button* card =
        ServicesUi::CreateButton("Card", root, {0.5f, 0.5f}, {1100, 620}, {0, 40}, "", [overlay] {
            if (overlay->onCardClick) overlay->onCardClick();
        });
    card->gameObject().GetComponent<ui::Image>()->color = {0.16f, 0.2f, 0.32f, 1};
    // The card's own label shows the body text; the title sits above it.
    overlay->body_ = card->gameObject().GetComponentInChildren<ui::Text>();
    overlay->card_ = card;
    // Added after body_ was looked up: the title's text also sits below the card, and a later
    // search among the card's children could find it instead.
    ui::Image* titleBar = ServicesUi::CreatePanel("Title", &card->transform(), {0.5f, 1},
                                                  {1100, 140}, {0, 0}, {0.95f, 0.45f, 0.1f, 1});
    // The bar covers the top 140 units of the card; it must not catch touches, or taps there would
    // miss the card's button.
    titleBar->raycastTarget = false;
    overlay->title_ = ServicesUi::CreateLabel("TitleText", &titleBar->transform(), "", 56);
    ui::Image* tag =
        ServicesUi::CreatePanel("AdTag", root, {0, 1}, {160, 70}, {40, -40}, {1, 1, 1, 0.25f});
    ServicesUi::CreateLabel("AdTagText", &tag->transform(), LanguageManager::Text(kAdLabel), 36);
    ui::Image* countdown =
        ServicesUi::CreatePanel("Countdown", root, {0.5f, 0}, {900, 100}, {0, 60}, {0, 0, 0, 0});
    overlay->countdown_ = ServicesUi::CreateLabel("CountdownText", &countdown->transform(), "", 44);
    overlay->close_ = ServicesUi::CreateButton("Close", root, {1, 1}, {200, 100}, {-40, -40},
                                               LanguageManager::Text(kCloseLabel), [overlay] {
                                                   // The handler is looked up at each tap, so the owner
                                                   // can attach it after Create and clear it when it
                                                   // goes away.
                                                   if (overlay->onClose) overlay->onClose();
                                               });
    overlay->closeLabel_ = overlay->close_->gameObject().GetComponentInChildren<ui::Text>();
    canvas->gameObject().SetActive(false);
    return overlay;
}

void HouseAdOverlay::Show(const HouseAdCard& card, bool rewarded, int secondsLeft) {
    // Must be set before SetCountdown, which picks its wording from it; otherwise the first text
    // would follow the previous ad's kind.
    rewarded_ = rewarded;
    if (title_) title_->text = LanguageManager::Text(card.title);
    if (body_) body_->text = LanguageManager::Text(card.text);
    SetCountdown(secondsLeft, false);
    // Activated last, so the previous ad's texts are not seen.
    if (root_) root_->SetActive(true);
}

// With finished set, secondsLeft is not displayed: a rewarded ad shows the earned text and others
// show nothing. An app-open ad relies on this, passing its full time with finished true to offer
// skipping at once.
void HouseAdOverlay::SetCountdown(int secondsLeft, bool finished) {
    // Once the countdown is over the ad may be skipped (a rewarded one has paid its reward);
    // before, closing it gives the reward up.
    if (closeLabel_) closeLabel_->text = LanguageManager::Text(finished ? kSkipLabel : kCloseLabel);
    if (!countdown_) return;
    if (finished)
        countdown_->text = rewarded_ ? LanguageManager::Text(kRewardEarned) : "";
    else
        countdown_->text =
            LanguageManager::Format(rewarded_ ? kRewardCountdown : kInterCountdown, secondsLeft);
}

void HouseAdOverlay::Hide() {
    if (root_) root_->SetActive(false);
}

bool HouseAdOverlay::visible() const {
    return root_ && root_->activeSelf();
}

// The reference is to the label's live text, so it changes with the next Show; copy it to keep a
// value.
const std::string& HouseAdOverlay::titleText() const {
    return title_ ? title_->text : kEmpty;
}

const std::string& HouseAdOverlay::closeText() const {
    return closeLabel_ ? closeLabel_->text : kEmpty;
}

// Empty both when the label is missing and when a non-rewarded ad has finished.
const std::string& HouseAdOverlay::countdownText() const {
    return countdown_ ? countdown_->text : kEmpty;
}

}  // namespace ef::game
