/*
 * Switches the shop page between its tabs, opens and closes their detail popups, and pays coins or
 * hearts for watched videos. Start wires the buttons and then calls OnEnable itself, because
 * OnEnable does nothing until started_ is set; later openings refresh the amounts and redraw the
 * selected tab. Offers that lead elsewhere are handed to DailyScreen. Both video offers share
 * Reward, which stores the amount before the screen animates it.
 */
#include "game/dailies/ShopPageController.hpp"

#include <fmt/format.h>

#include "engine/core/Log.hpp"
#include "engine/scene/Fields.hpp"
#include "engine/store/Prefs.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/GameConfig.hpp"
#include "game/dailies/DailyScreen.hpp"
#include "game/services/API.hpp"

namespace ef::game {
namespace {

void Show(const ef::Ref<ef::GameObject>& o, bool on) {
    if (ef::GameObject* g = o.Get()) g->SetActive(on);
}

bool Showing(const ef::Ref<ef::GameObject>& o) {
    const ef::GameObject* g = o.Get();
    return g && g->activeSelf();
}

// An index outside the list is ignored, so the detail handlers below can pass theirs on unchecked.
void ShowAt(const std::vector<ef::Ref<ef::GameObject>>& list, int index, bool on) {
    if (index >= 0 && static_cast<size_t>(index) < list.size())
        Show(list[static_cast<size_t>(index)], on);
}

int CoinVideoReward() {
    return static_cast<int>(API::RecordOf(&API::gameRemote).RequestCoinCount);
}

}  // namespace

void ShopPageController::Awake() {
    CheckInstance();
}

void ShopPageController::Start() {
    // The listener holds a Ref instead of a bare this: it looks the page up at click time and does
    // nothing if the page has gone. A button left unset is skipped.
    const auto bind = [this](const ef::Ref<ef::ui::Button>& button, auto handler) {
        if (ef::ui::Button* b = button.Get()) {
            b->onClick.AddListener([ref = ef::Ref<ShopPageController>(this), handler] {
                if (ShopPageController* s = ref.Get()) handler(*s);
            });
        }
    };
    // Tab buttons are held as game objects, so the Button component has to be looked up. An entry
    // without one is skipped, and the others keep their own index.
    for (size_t i = 0; i < btnShop.size(); ++i) {
        ef::GameObject* g = btnShop[i].Get();
        ef::ui::Button* b = g ? g->GetComponent<ef::ui::Button>() : nullptr;
        if (!b) continue;
        b->onClick.AddListener([ref = ef::Ref<ShopPageController>(this), i] {
            if (ShopPageController* s = ref.Get()) s->btnShopSelect(static_cast<int>(i));
        });
    }
    bind(goldVideoButton, [](ShopPageController& s) { s.GoldVideo(); });
    bind(staminaVideoButton, [](ShopPageController& s) { s.StaminaVideo(); });
    bind(skipVideoButton, [](ShopPageController&) { DailyScreen::Get().SkipLevelByVideo(); });
    bind(petShopButton, [](ShopPageController&) { DailyScreen::Get().OpenPage(kPetPage); });
    bind(skinShopButton, [](ShopPageController&) { DailyScreen::Get().OpenPage(kSkinPage); });
    bind(closeButton, [](ShopPageController&) { DailyScreen::Get().CloseDailyPage(); });
    started_ = true;
    OnEnable();
}

void ShopPageController::OnEnable() {
    if (!started_) return;
    if (ef::ui::Text* t = goldAmountText.Get()) t->text = fmt::format("+{}", CoinVideoReward());
    if (ef::ui::Text* t = staminaAmountText.Get())
        t->text = fmt::format("+{}", GameConfig::HeartAdReward);
    btnShopSelect(selected_);
}

// An index without a page leaves the current tab as it is. Otherwise each page and its buttons are
// set again, so the result does not depend on what was active before. The button lists may be
// shorter than the list of pages.
void ShopPageController::btnShopSelect(int index) {
    if (index < 0 || static_cast<size_t>(index) >= shop.size()) {
        ef::log::Warningf("Shop: no tab {} (the page has {})", index, shop.size());
        return;
    }
    selected_ = index;
    for (size_t i = 0; i < shop.size(); ++i) {
        const bool on = static_cast<int>(i) == index;
        Show(shop[i], on);
        if (i < btnShop.size()) Show(btnShop[i], !on);
        if (i < btnShopSelected.size()) Show(btnShopSelected[i], on);
    }
}

void ShopPageController::btn_detailPet(int index) {
    // An owned pet offer has nothing more to show.
    if (index < 0 || static_cast<size_t>(index) >= Pet.size()) return;
    // A key that was never written reads as 0, so its offer counts as not owned and the popup
    // opens.
    if (ef::Prefs::GetInt(Pet[static_cast<size_t>(index)], 0) == 0) ShowAt(detailPet, index, true);
}
void ShopPageController::btnXPet(int index) {
    ShowAt(detailPet, index, false);
}
void ShopPageController::btn_detailItem(int index) {
    ShowAt(detailItem, index, true);
}
void ShopPageController::btnXItem(int index) {
    ShowAt(detailItem, index, false);
}
void ShopPageController::btn_detailCombo(int index) {
    ShowAt(detailCombo, index, true);
}
void ShopPageController::btn_detailCombo2() {
    ShowAt(detailCombo, 0, true);
}
void ShopPageController::btnXCombo(int index) {
    ShowAt(detailCombo, index, false);
}
void ShopPageController::btndetailGold() {
    Show(detailGold, true);
}
void ShopPageController::btndetailStamina() {
    Show(detailStamina, true);
}
// One close action serves both popups: gold goes first, and stamina is closed only when gold is
// not showing.
void ShopPageController::xgoldStam() {
    if (Showing(detailGold))
        Show(detailGold, false);
    else
        Show(detailStamina, false);
}

void ShopPageController::GoldVideo() {
    Reward(goldVideoButton.Get(), CoinVideoReward(), 0);
}

void ShopPageController::StaminaVideo() {
    Reward(staminaVideoButton.Get(), 0, GameConfig::HeartAdReward);
}

// The button stays disabled until the video answers, so a second press cannot ask for another
// reward meanwhile. The amounts are fixed at the click, whatever the remote value becomes later.
// The callback holds nothing of the page, so the reward is stored even if the page has gone.
void ShopPageController::Reward(ef::ui::Button* button, int coins, int hearts) {
    if (button && !button->interactable) return;  // its video is up
    if (button) button->interactable = false;
    API::ShowRewardOrFail([button = ef::Ref<ef::ui::Button>(button), coins, hearts](bool success) {
        // Done before the success test, so that a failed video can be tried again.
        if (ef::ui::Button* b = button.Get()) b->interactable = true;
        if (!success) return;
        ef::Prefs::Transaction t;
        GameConfig::SetGold(GameConfig::Gold() + static_cast<float>(coins));
        GameConfig::SetHeart(GameConfig::Heart() + static_cast<float>(hearts));
        // After a failed commit nothing is animated; the counters would otherwise show an amount
        // the store does not hold.
        if (!t.Commit()) {
            ef::log::Error("Shop: the video's reward could not be saved");
            return;
        }
        DailyScreen::Get().ShowCredited({.coins = coins, .hearts = hearts});
    });
}

// Only the scene references and the Pet keys are visited; selected_ and started_ are run state and
// begin at their defaults.
void ShopPageController::VisitFields(ef::FieldVisitor& v) {
    v.Field("shop", shop);
    v.Field("btnShop", btnShop);
    v.Field("btnShopSelected", btnShopSelected);
    v.Field("detailPet", detailPet);
    v.Field("detailItem", detailItem);
    v.Field("detailCombo", detailCombo);
    v.Field("detailGold", detailGold);
    v.Field("detailStamina", detailStamina);
    v.Field("Pet", Pet);
    v.Field("goldVideoButton", goldVideoButton);
    v.Field("staminaVideoButton", staminaVideoButton);
    v.Field("skipVideoButton", skipVideoButton);
    v.Field("petShopButton", petShopButton);
    v.Field("skinShopButton", skinShopButton);
    v.Field("closeButton", closeButton);
    v.Field("goldAmountText", goldAmountText);
    v.Field("staminaAmountText", staminaAmountText);
}

}  // namespace ef::game
