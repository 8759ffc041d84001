#pragma once
// DailyPopupController: the daily popup of the home screen. Its streak tab offers one claim of
// the seven-step login streak per UTC calendar day (LoginStreak); while nothing can be
// claimed it counts down to the next UTC midnight and, on reaching it, offers the next claim
// without being reopened. Its mission tab shows the three daily missions and their chests
// (DailyMissionRules). It also owns the small out-of-stamina popup and opens the shop on a
// tab (BuyStamina: hearts, buyGold: coins, buyItemSkip: level skips). Each time the page is
// shown it opens on the streak tab with the streak checked again. Rewards are credited by the
// claim's store transaction and shown flying in by the screen (DailyScreen); closing goes back
// to the screen's main page.
//
// Arrays indexed by streak step (`day`, `imalock`) have seven entries, one per step.
#include <vector>

#include "engine/scene/Component.hpp"
#include "engine/scene/GameObject.hpp"

namespace ef::ui {
class Button;
class RectTransform;
class Text;
}  // namespace ef::ui

namespace ef::game {

class DailyPopupController final : public ef::Component {
    EF_COMPONENT(DailyPopupController)
  public:
    static inline DailyPopupController* Instance = nullptr;

    ef::Ref<ef::GameObject> popDaily;
    ef::Ref<ef::GameObject> popDailyBonus;
    ef::Ref<ef::GameObject> popDailymission;
    ef::Ref<ef::GameObject> btndailybonus;
    ef::Ref<ef::GameObject> btndailymission;
    ef::Ref<ef::GameObject> imadailybonus;
    ef::Ref<ef::GameObject> imadailymission;
    ef::Ref<ef::GameObject> btnClam;
    ef::Ref<ef::ui::Text> textCDBonus;
    std::vector<ef::Ref<ef::ui::RectTransform>> day;  // one per step; anchor positions
    ef::Ref<ef::ui::RectTransform> partical;          // highlight on the step to claim
    std::vector<ef::Ref<ef::GameObject>> imalock;     // claimed marks, one per step
    ef::Ref<ef::GameObject> popOutStamina;
    ef::Ref<ef::ui::Button> closeButton;
    // The out-of-stamina popup's buttons: to the shop's hearts, or just close.
    ef::Ref<ef::ui::Button> okOutStaminaButton, xOutStaminaButton;
    // The shop shortcuts: hearts, coins and level skips.
    ef::Ref<ef::ui::Button> buyStaminaButton, buyGoldButton, buyItemSkipButton;
    std::vector<ef::Ref<ef::ui::Text>> dayName;         // one per streak step: "天 " + step
    std::vector<ef::Ref<ef::ui::Text>> textCoinsQuest;  // each tier's coins
    // Mission tab: progress texts of the easy, normal and hard missions, and their claim
    // buttons (hidden until done) and "cleared" marks.
    std::vector<ef::Ref<ef::ui::Text>> textQuest;
    std::vector<ef::Ref<ef::ui::Text>> textDetailQuest;  // what each mission asks
    std::vector<ef::Ref<ef::GameObject>> btnGo;          // shown while a mission is open
    std::vector<ef::Ref<ef::GameObject>> btnClaimQuest;
    std::vector<ef::Ref<ef::GameObject>> textClear;
    ef::Ref<ef::ui::Text> textPoint;
    ef::Ref<ef::ui::RectTransform> line2;      // the points bar's fill
    std::vector<ef::Ref<ef::GameObject>> box;  // the four chests

    int dayCount = 0;
    bool canGetBonus = false;

    void DailyBounus();
    void DailyMission();
    void btnDailybonus();
    void btnDailymission();
    void clam();
    void xdaily();
    void BuyStamina();
    void buyGold();
    void buyItemSkip();
    void okOutStamina();
    void xOutStamina();
    void ShowOutOfStamina();
    void ClaimQuest(int tier);
    // A watch-video mission plays a rewarded video that counts; any other closes the popup
    // so the player can go and play.
    void GoQuest(int tier);
    void OpenChest(int chest);

    // The streak check: reads the streak and shows the claim or the countdown.
    void CheckStreak();
    void RefreshMissions();

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void FixedUpdate() override;
    void OnDestroy() override;
    void VisitFields(ef::FieldVisitor& v) override;

  private:
    void ShowStreakTab();
    float barWidth_ = -1;  // the fill's full width, read from the layout at start
    bool started_ = false;
};

}  // namespace ef::game
