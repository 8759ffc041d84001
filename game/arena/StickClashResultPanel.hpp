#pragma once
// StickClashResultPanel: the panel after a won level ("胜利") or a lost fight ("失败"). It pays
// out the coins of the run ("CurrentGoldEarnStep") and offers a rewarded video for more: a
// bonus of 5000, 10000 or 15000 after a win, twice the run's coins after a loss. "No thanks"
// appears 3 s after the panel. It ends with the next-level or the replay event, which puts the
// arena back to its idle screen for the stored level and step.
//
// Coins are credited when the player chooses, before any icon flies (ArenaRewardFlyIn), and
// "no thanks" goes on after kInterstitialTimeout even when the interstitial never answers.
#include "engine/scene/Component.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/time/Routine.hpp"

namespace ef::ui {
class Button;
class SkeletonImage;
class Text;
}  // namespace ef::ui

namespace ef::game {

class StickClashResultPanel final : public ef::Component {
    EF_COMPONENT(StickClashResultPanel)
  public:
    static constexpr const char* kWinTitle = "胜利";
    static constexpr const char* kLoseTitle = "失败";
    static constexpr float kNoThanksDelay = 3;         // seconds
    static constexpr float kInterstitialTimeout = 10;  // seconds of real time
    static constexpr int kFlyingIcons = 10;

    ef::Ref<ef::ui::Text> resultTitleText, levelText;
    ef::Ref<ef::GameObject> winPopup, losePopup;
    ef::Ref<ef::ui::Button> noThanksButton, replayButton, x2CoinRewardButton, getAdsRewardButton;
    ef::Ref<ef::GameObject> coinAdsReward;
    ef::Ref<ef::ui::Text> coinAdsRewardValueText;
    int coinAdsRewardValue = 0;
    ef::Ref<ef::ui::Text> currentCoinEarnStepValueText, xRewardCoinValueBtnText;
    ef::Ref<ef::ui::SkeletonImage> playerFireSke, playerIceSke;

    void ShowResult();
    void ReplayButtonClick();
    void NoThankButtonClick();
    void x2RewardCoinButtonClick();
    void GetAdsRewardButtonClick();
    bool won() const { return won_; }

    void Start() override;
    void OnEnable() override;
    void VisitFields(ef::FieldVisitor& v) override;

  private:
    // Shows the interstitial, then runs `next` once: when it closes or after the timeout.
    void AfterInterstitial(std::function<void()> next);
    void HideNoThanksFor(float seconds);
    bool won_ = false;
    bool busy_ = false;  // a choice was made; the buttons wait for it to finish
    ef::RoutineHandle noThanks_;
};

}  // namespace ef::game
