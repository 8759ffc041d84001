/*
 * Runs a star prompt that sends high scores to the store page. Awake wires the buttons, and each
 * enable returns the panel to no star chosen, with both answer buttons hidden and a delayed call
 * pending that reveals the refusal. A star press sets canRate, which decides whether the rate
 * button shows and whether pressing it opens the store. Both answers leave through Close, which
 * goes back a page.
 */
#include "game/home/RatePanel.hpp"

#include "engine/scene/Fields.hpp"
#include "engine/ui/Button.hpp"
#include "game/core/CoreServices.hpp"
#include "game/core/GameConfig.hpp"
#include "game/core/UIManager.hpp"
#include "game/level/TweenAnimation.hpp"
#include "game/services/API.hpp"
#include "game/services/AllowedLinks.hpp"
#include "game/services/ServicesConfig.hpp"

namespace ef::game {
namespace {

void Show(const Ref<ui::Button>& button, bool visible) {
    if (ui::Button* b = button.Get()) b->gameObject().SetActive(visible);
}

}  // namespace

void RatePanel::Awake() {
    // A second set of listeners would handle each press twice.
    if (bound_) return;
    bound_ = true;
    const Ref<RatePanel> self(this);
    for (size_t i = 0; i < starButtons.size(); ++i)
        if (ui::Button* b = starButtons[i].Get())
            b->onClick.AddListener([self, i] {
                if (RatePanel* p = self.Get()) p->ClickStarButton(static_cast<int>(i));
            });
    if (ui::Button* b = rateBtn.Get())
        b->onClick.AddListener([self] {
            if (RatePanel* p = self.Get()) p->btnYesRate();
        });
    if (ui::Button* b = noRateBtn.Get())
        b->onClick.AddListener([self] {
            if (RatePanel* p = self.Get()) p->BtnLaterRate();
        });
}

void RatePanel::OnEnable() {
    if (GameObject* h = hand.Get()) h->SetActive(true);
    indexStar = -1;
    canRate = false;
    // The first child of a star button is its lit mark; buttons without children are skipped,
    // since front() on an empty list is undefined.
    for (const auto& star : starButtons)
        if (ui::Button* b = star.Get(); b && !b->transform().children().empty())
            b->transform().children().front()->gameObject().SetActive(false);
    Show(rateBtn, false);
    Show(noRateBtn, false);
    // A call left from an earlier enable would reveal the button too early in this one.
    StopRoutine(noRate_);
    noRate_ = InvokeRealtime(
        [self = Ref<RatePanel>(this)] {
            RatePanel* p = self.Get();
            if (!p) return;
            Show(p->noRateBtn, true);
            if (ui::Button* b = p->noRateBtn.Get())
                if (auto* tween = b->gameObject().GetComponent<TweenAnimation>()) tween->Restart();
        },
        kNoRateDelay);
}

void RatePanel::ClickStarButton(int index) {
    if (GameObject* h = hand.Get()) h->SetActive(false);
    indexStar = index;
    // Indices start at 0, so the fourth star (3) is the lowest that allows rating; changing to the
    // third (2) hides the rate button again.
    canRate = index > 2;
    Show(rateBtn, canRate);
    for (size_t i = 0; i < starButtons.size(); ++i)
        if (ui::Button* b = starButtons[i].Get(); b && !b->transform().children().empty())
            b->transform().children().front()->gameObject().SetActive(static_cast<int>(i) <= index);
}

void RatePanel::btnYesRate() {
    if (canRate) {
        GameConfig::SetRated(true);
        OpenStore();
    }
    Close();
}

// Needs no star choice and, unlike btnYesRate, leaves the current page open.
void RatePanel::btnYesRateManu() {
    GameConfig::SetRated(true);
    OpenStore();
}

void RatePanel::BtnLaterRate() {
    CoreServices::Get().PlaySound(kLaterSound);
    Close();
    if (UIManager* ui = UIManager::Existing()) ui->ShowPage(std::string(kCompletedPage));
}

void RatePanel::OpenStore() {
    AllowedLinks::Open(API::GameUrlFor(ServicesConfig::Current().applicationId));
}

void RatePanel::Close() {
    if (UIManager* ui = UIManager::Existing()) ui->ShowPreviousPage();
}

void RatePanel::VisitFields(FieldVisitor& v) {
    v.Field("starButtons", starButtons);
    v.Field("rateBtn", rateBtn);
    v.Field("noRateBtn", noRateBtn);
    v.Field("hand", hand);
}

}  // namespace ef::game
