#pragma once
// VictoryPopup: the page "VictoryPage" of a level won past the chained range. It shows the
// coins of the level (at least 100) and offers to multiply them by watching a video, the
// multiplier picked by an arrow sweeping to and fro over a bar of five sections
// (x2 x3 x5 x3 x2); "no thanks" appears 3 s after the popup and takes the plain amount. Either
// way the coins fly in, and 2 s later an interstitial and the home scene follow.
//
// Every time it is enabled it starts over: amounts, arrow, celebration, the delayed no-thanks.
// The arrow moves at 400 canvas units per second (in-out-quad per sweep); the popup's delays
// run on scaled time, like the level it closes.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/scene/Component.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/time/Routine.hpp"

namespace ef::ui {
class Button;
class RectTransform;
class Text;
}  // namespace ef::ui

namespace ef::game {

class UiConfetti;

class VictoryPopup final : public ef::Component {
    EF_COMPONENT(VictoryPopup)
  public:
    // Fixed by the game's rules.
    static constexpr int kMinimumCoins = 100;
    static constexpr float kArrowSpeed = 400;  // canvas units per second
    static constexpr float kNoThanksDelay = 3;
    static constexpr float kCloseDelay = 2;
    static constexpr float kWinSoundDelay = 0.5f;
    static constexpr float kThirdEffectDelay = 1;
    static constexpr std::array<int32_t, 5> kMultipliers = {2, 3, 5, 3, 2};
    // Rows of the translation table for the base amount's note.
    static constexpr const char* kCollectedNote = "CoinsCollectedNote";
    static constexpr const char* kMinimumNote = "CoinsMinimumNote";

    ef::Ref<ef::ui::Button> rewardCoinButton;
    ef::Ref<ef::ui::Button> noThanksButton;
    ef::Ref<ef::ui::Text> valueRewardCoinText;          // the multiplied amount
    ef::Ref<ef::ui::Text> valueCoinCollectedValueText;  // the base amount
    // Where the base amount comes from: the coins collected, or the minimum of a level.
    ef::Ref<ef::ui::Text> baseAmountNoteText;
    std::vector<ef::Ref<UiConfetti>> listEffectWin;  // at least 3
    ef::Ref<ef::GameObject> blockClickObj;
    ef::Ref<ef::ui::RectTransform> arrowRect;
    std::vector<float> listLimitPosXSlotSlider;             // 6 bounds, increasing
    std::vector<ef::Ref<ef::ui::Text>> listTextSlotSlider;  // 5 section labels
    bool arrowMoveLeft = false;
    int32_t valueCoin = 0;
    int32_t valueXCoin = 2;
    int32_t indexSlotSlider = 0;

    // The section under the arrow's x, or -1 outside every section.
    static int SectionAt(float x, const std::vector<float>& bounds);

    void RewardCoinButtonClick();
    void NoThanksButtonClick();
    void CloseButtonClick();
    void StopSlider();
    void StartSlider();

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void VisitFields(ef::FieldVisitor& v) override;

  private:
    void Sweep();
    void UpdateSection(bool force);
    void ShowAmounts();
    ef::Routine Celebrate();
    ef::Routine WatchArrow();
    ef::Routine CloseLater();

    ef::RoutineHandle noThanksRoutine_;
    ef::RoutineHandle celebrateRoutine_;
    ef::RoutineHandle watchRoutine_;
    uint64_t arrowTween_ = 0;
    int lastSection_ = -1;
    bool bound_ = false;
};

}  // namespace ef::game
