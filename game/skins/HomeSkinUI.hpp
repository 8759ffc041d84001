#pragma once
// HomeSkinUI: the skin preview of the home screen (a scene singleton on the home panel). The two
// previews wear skin `index`; the arrows browse all skins (29 wraps to 0 and back), and the
// buttons under them offer what can be done with the skin shown: select an owned one, get a
// reached rescue skin for a rewarded video, try any other for one level for a video, or open
// the skin shop on its tab. It also keeps the red dots of the skin shop, the spin wheel and the
// pets, and plays the one-time tutorial animations of the spin, gifts and arena buttons.
//
// Entering the home screen ends a skin trial (SkinCatalogue::EndTrial): a skin tried from here
// is worn for the level it starts and is taken off at the next visit even when that level was
// left without a win.
#include <string>
#include <vector>

#include "engine/scene/GameObject.hpp"
#include "engine/time/Routine.hpp"
#include "game/core/SceneSingleton.hpp"

namespace ef::ui {
class Button;
class SkeletonImage;
}  // namespace ef::ui

namespace ef::game {

class HomeSkinUI final : public SceneSingleton<HomeSkinUI> {
    EF_COMPONENT(HomeSkinUI)
  public:
    static constexpr const char* kSkinPage = "SkinPage";
    static constexpr const char* kTutorialState = "TutorialBtn_Show";
    static constexpr const char* kBoyIdle = "boy_idle";
    static constexpr const char* kGirlIdle = "girl_idle";
    static constexpr int kPetsNoticeCoins = 5000;   // "CoinPetSaved" above this shows the dot
    static constexpr float kWinAnimationDelay = 1;  // scaled seconds after the entry

    ef::Ref<ef::ui::SkeletonImage> playerFire, playerIce;
    ef::Ref<ef::GameObject> SelectButton, GetButton, TryButton, BuyButton;
    ef::Ref<ef::GameObject> nextButton, previousButton;
    ef::Ref<ef::ui::Button> goldShopButton, heartShopButton;
    int index = 0;
    std::vector<std::string> boyAnim, girlAnim;
    ef::Ref<ef::GameObject> skinShopNotif, spinNotif, petsNotif;
    ef::Ref<ef::GameObject> animatorSpin, animatorGifts, animatorArena;
    int skinShopTabIndex = -1;  // tab the shop opens on; -1 = its default
    float timeRemaining = 0;    // seconds until the next free spin
    bool justSet = false;

    HomeSkinUI();

    void NextClick();
    void PreviousClick();
    void BuyClick();
    void TryClick();
    void GetClick();
    void SelectSkinClick();
    void CheckSkin();
    void CheckSkinShopNotif();
    void CheckSpinNotif();
    void CheckPetsNotif();
    void StartCheckNotif();
    void SetInteractShopButton(bool set);
    // 1 spin, 2 gifts, 3 arena; other numbers do nothing.
    void PlayAnimTutorial(int rand);
    void SetWinAnimation();
    static int GetSkinCoinsAvalalable();

    // The tab the shop opens on, once: the index goes back to -1.
    int TakeShopTab();

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void VisitFields(ef::FieldVisitor& v) override;

  private:
    void OnUpdateShopSkin();
    void OnUpdateCoin();
    // Whether the rescue skin `skin` may be had on the home preview now.
    static bool RescueOffered(int skin);

    bool bound_ = false;
    ef::RoutineHandle countdown_, winRoutine_;
};

}  // namespace ef::game
