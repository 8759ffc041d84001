#pragma once
// ShopPageController: the tabs and detail popups of the home screen's shop page ("ShopPage").
// The game sells nothing for money, so every offer is a rewarded video or a way to a shop of
// its own. The tabs, by index (the daily popup's shortcuts open 1, 3 and 4):
//   0 pets   the way to the pet shop ("PetPage")
//   1 skip   skips the next level for a video, as the home screen's skip button does
//   2 skins  the way to the skin shop ("SkinPage")
//   3 gold   coins for a video (the remote `RequestCoinCount`, as the home's coin video)
//   4 hearts hearts for a video (`HeartAdReward`, as the home's heart video)
// A video's reward is credited in one store write when the video answers, then flies in.
// Tab buttons (`btnShop`) select their tab; a selected tab shows its highlighted button
// (`btnShopSelected`). A shortcut that selects a tab before the page has started is kept.
#include <string>
#include <vector>

#include "engine/scene/GameObject.hpp"
#include "game/core/SceneSingleton.hpp"

namespace ef::ui {
class Button;
class Text;
}  // namespace ef::ui

namespace ef::game {

class ShopPageController final : public SceneSingleton<ShopPageController> {
    EF_COMPONENT(ShopPageController)
  public:
    static constexpr int kPetTab = 0;
    static constexpr int kSkipTab = 1;
    static constexpr int kSkinTab = 2;
    static constexpr int kGoldTab = 3;
    static constexpr int kStaminaTab = 4;
    static constexpr const char* kPetPage = "PetPage";
    static constexpr const char* kSkinPage = "SkinPage";

    std::vector<ef::Ref<ef::GameObject>> shop;             // tab pages
    std::vector<ef::Ref<ef::GameObject>> btnShop;          // plain tab buttons
    std::vector<ef::Ref<ef::GameObject>> btnShopSelected;  // highlighted tab buttons
    std::vector<ef::Ref<ef::GameObject>> detailPet, detailItem, detailCombo;
    ef::Ref<ef::GameObject> detailGold, detailStamina;
    std::vector<std::string> Pet;  // settings key of each pet offer (0: not owned)
    // The offers.
    ef::Ref<ef::ui::Button> goldVideoButton, staminaVideoButton, skipVideoButton, petShopButton,
        skinShopButton, closeButton;
    ef::Ref<ef::ui::Text> goldAmountText, staminaAmountText;

    int selected() const { return selected_; }

    void btnShopSelect(int index);
    void btn_detailPet(int index);
    void btnXPet(int index);
    void btn_detailItem(int index);
    void btnXItem(int index);
    void btn_detailCombo(int index);
    void btn_detailCombo2();
    void btnXCombo(int index);
    void btndetailGold();
    void btndetailStamina();
    void xgoldStam();
    void GoldVideo();
    void StaminaVideo();

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void VisitFields(ef::FieldVisitor& v) override;

  private:
    void Reward(ef::ui::Button* button, int coins, int hearts);
    int selected_ = 0;
    bool started_ = false;
};

}  // namespace ef::game
