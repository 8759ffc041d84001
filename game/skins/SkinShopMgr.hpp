#pragma once
// SkinShopMgr: the skin shop page "SkinPage" (a scene singleton) with its premium, rescue and
// coin tabs, the two large previews of the skin shown and the buttons for it: select an owned
// skin, try one for a level by video, get a reached rescue skin by video, or roll for a coin
// skin.
//
// The roll: the press pays RandomCost and draws the skin won, and both land in the store in one
// transaction before anything moves; the 20 to 39 draws shown 0.2 s apart (real time) only end
// on it. A process killed mid-roll has therefore paid and owns the skin, and a page left
// mid-roll finishes the roll at once (the skin selected, the buttons back). A roll with no coin
// skin left to win is refused with a message and costs nothing.
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/GameObject.hpp"
#include "engine/time/Routine.hpp"
#include "game/core/SceneSingleton.hpp"
#include "game/skins/SkinCatalogue.hpp"

namespace ef::ui {
class SkeletonImage;
class Text;
}  // namespace ef::ui

namespace ef::game {

class RandomAnimPlayer;

class SkinShopMgr final : public SceneSingleton<SkinShopMgr> {
    EF_COMPONENT(SkinShopMgr)
  public:
    static constexpr const char* kClickSound = "Click";
    static constexpr const char* kYeahSound = "Yeah";
    static constexpr const char* kWinSound = "Win";
    static constexpr const char* kRandomSound = "RandomSFX";
    // The select button's label (translation keys "Selected" and "Select").
    static constexpr const char* kSelectedLabel = "已选择";
    static constexpr const char* kSelectLabel = "选择";
    static constexpr const char* kBoyIdle = "boy_idle";
    static constexpr const char* kGirlIdle = "girl_idle";
    static constexpr int kFirstCoinSkin = 10;    // shown on the coin tab by default
    static constexpr int kFirstRescueSkin = 1;   // on the rescue tab
    static constexpr int kFirstPremiumSkin = 2;  // on the premium tab
    static constexpr int kMinDraws = 20, kMaxDraws = 39;
    static constexpr float kDrawSeconds = 0.2f;      // real time between two draws
    static constexpr float kCelebrationSeconds = 5;  // scaled

    ef::Ref<ef::GameObject> buyRandomButton, tryButton, selectButton, getAdsButton,
        closeSkinShopPopupButton;
    std::string selectedSprite, selectSprite;
    ef::Ref<ef::GameObject> premiumScroll, rescueScroll, coinScroll;
    ef::Ref<ef::GameObject> premiumTabOn, premiumTabOff, rescueTabOn, rescueTabOff, coinTabOn,
        coinTabOff;
    ef::Ref<ef::ui::SkeletonImage> playerFire, playerIce;
    ef::Ref<ef::ui::Text> skinCostText;
    int skinIndex = 0;
    SkinShopType skinShopType = SkinShopType::Premium;
    bool randoming = false;
    ef::Ref<ef::GameObject> coinRequest;
    std::vector<int> skinCoinsAvailable;
    ef::Ref<ef::GameObject> premiumInfo;
    ef::Ref<RandomAnimPlayer> randomAnimPlayer;
    ef::Ref<ef::GameObject> notiRescueTab, notiRescueTab1, notiCoinTab, notiCoinTab1;
    bool justSet = false;
    int lastIndex = 0;

    void SelectTab(int tabIndex);
    void CheckSkin(int skinIndex, SkinShopType skinShopType);
    void CheckNotif();
    static int GetSkinCoinsAvalalable();
    void SelectSkinClick();
    void GetAdsClick();
    void TryClick();
    void StartRandom();
    void Close();
    // Locks (false) or unlocks (true) the page and the home's shop buttons around a roll.
    void SetButtonWithRandomSkin(bool set);

    // The skin a running roll has won but not shown yet (tiles keep it looking locked).
    std::optional<int> PendingRoll() const { return randoming ? rollResult_ : std::nullopt; }
    // Pays the roll and owns the skin drawn, in one store transaction: nothing when there is no
    // coin skin left or too few coins; the skin is drawn uniformly from the coin skins left.
    static std::optional<int> PayRoll(float cost, std::mt19937& random);

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void VisitFields(ef::FieldVisitor& v) override;

  private:
    void Celebrate();
    void ShowSkin(int skin);
    // The roll's end: the page unlocked, the skin selected; celebrated when `onScreen`.
    void FinishRoll(bool onScreen);
    static ef::Routine Roll(ef::Ref<SkinShopMgr> self, int draws);

    bool bound_ = false;
    std::optional<int> rollResult_;
    ef::RoutineHandle rollRoutine_, celebrationRoutine_;
};

}  // namespace ef::game
