#pragma once
// StickClashUIManager: the arena's screen. Level and step labels, an info box above each side
// (level and strength), the fight button, the upgrade panel (coins or a rewarded video), five
// step markers with an arrow over the current one, two health bars that drain during a fight,
// and the home button. 3 s after a won level or a lost fight it swaps the screen for the
// result panel; the result panel's next-level or replay event brings it back.
//
// Texts are the game's own wording, byte for byte: "关卡 " + level, "Step " + step,
// "Level: " + level, "免费" for the free first upgrade, "+ " + gain + " 伤害".
#include <any>
#include <array>
#include <string>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/time/Routine.hpp"
#include "game/core/SceneSingleton.hpp"

namespace ef {
class Skeleton2D;
}
namespace ef::ui {
class Button;
class Image;
class RectTransform;
class SkeletonImage;
class Text;
}  // namespace ef::ui

namespace ef::game {

class StickClashUIManager : public SceneSingleton<StickClashUIManager> {
    EF_COMPONENT(StickClashUIManager)
  public:
    static constexpr const char* kLevelPrefix = "关卡 ";
    static constexpr const char* kStepPrefix = "Step ";
    static constexpr const char* kCharacterLevelPrefix = "Level: ";
    static constexpr const char* kFree = "免费";
    static constexpr const char* kGainPrefix = "+ ";
    static constexpr const char* kGainSuffix = " 伤害";
    static constexpr float kResultDelay = 3;       // seconds after the outcome
    static constexpr float kFightButtonDelay = 1;  // seconds of the button's press
    static constexpr float kFightButtonShrink = 0.2f;
    static constexpr float kHitTweenSeconds = 0.2f;
    static constexpr float kCharacterInfoAbove = 3;    // world units above the girl
    static constexpr float kEnemyInfoAbove = 3.3f;     // world units above the enemy
    static constexpr int kInterstitialFromLevel = 10;  // main-game level
    static constexpr int kMarkerCount = 5;

    ef::Ref<ef::ui::Text> levelGameText, stepGameText;
    ef::Ref<ef::ui::Text> characterLevelText, characterStrengthText, characterStrengthInfoText;
    ef::Ref<ef::ui::Text> enemyLevelText, enemyStrengthText, enemyStrengthInfoText;
    ef::Ref<ef::ui::Button> fightButton, upgradeButton, upgradeWithAdsButton, homeButton;
    ef::Ref<ef::ui::RectTransform> fightGraphic;  // the fight button's emblem
    ef::Ref<ef::GameObject> gamePlayPanel, resultPanel, upgradePanel, coinRequestPanel;
    ef::Ref<ef::ui::RectTransform> characterInfoObj, enemyInfoObj;
    ef::Ref<ef::ui::Text> upgradeValueText, upgradeDameNextValueText;
    ef::Ref<ef::GameObject> healthBarObj;
    ef::Ref<ef::ui::RectTransform> playerHealthBarFillRect, enemyHealthBarFillRect;
    std::string grayButtonSprite, blueButtonSprite;
    ef::Vec2 sizeHealthBarFill, startPosHealthBarFill;
    ef::Vec2 sizeEnemyHealthBarFill, startPosEnemyHealthBarFill;
    float percentFill = 0;
    int maxCountChangeHealthBar = 0;
    int countChangePlayerHealthBar = 0, countChangeEnemyHealthBar = 0;
    float currentSizeDeltaPlayerHealthBar = 0, currentSizeDeltaEnemyHealthBar = 0;
    std::vector<ef::Ref<ef::ui::RectTransform>> note;  // child 0 of each is the filled mark
    ef::Ref<ef::ui::RectTransform> arrowNote;
    ef::Ref<ef::ui::SkeletonImage> playerFireSke, playerIceSke, creepSke, bossSke;
    ef::Ref<ef::GameObject> handAttack, handUpgrade;
    ef::Ref<ef::ui::Text> coinValueText;  // the top bar's coins

    void FightButtonClick();
    void UpgradeButtonClick(bool isAds);
    void HomeBtnClick();
    void ShowResult();
    void SetWithNextLevel();
    void ChangeHealthBar();
    void ResetHealthBar();
    void UpdateLevelProgress();
    void CheckTutorial();
    void UpdateLevelTexts();
    void UpdateCharacterTexts();
    void UpdateEnemyTexts();
    void UpdateUpgradeButton();
    void SetCharSkin();
    void SetCreepSkin();
    void SetBossSkin();
    // The upgrade's price in coins after the free first one (remote ArenaUpgradePrice).
    static int UpgradePrice();
    // Width each bar keeps of `full` after a fight of these strengths: {player, enemy}.
    static std::array<float, 2> KeptWidths(int characters, int enemy, float full);

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void VisitFields(ef::FieldVisitor& v) override;

  private:
    ef::Routine FightButtonRoutine();
    ef::Routine HealthBarRoutine(float seconds);
    ef::Routine ShowResultLater();
    void HitBars(bool last);
    void PlaceInfo(ef::ui::RectTransform* box, const ef::Component* over, float above);
    void OnLevel(const std::any&);
    void OnCharacter(const std::any&);
    void OnEnemy(const std::any&);
    void OnOutcome(const std::any&);
    void OnNextLevel(const std::any&);
    void OnNextStep(const std::any&);
    void OnReplay(const std::any&);
    void OnCoin(const std::any&);

    ef::RoutineHandle fight_, bars_, result_;
    ef::Vec2 fightGraphicStart_{0, -150};
    float fightGraphicScale_ = 0.7f;
};

}  // namespace ef::game
