#pragma once
// LotteryController: the lottery popup ("LotteryPage"): a row of closed boxes under the
// best-prize skin. The first box of a lottery is free (once per lottery: the free box is
// remembered for the level whose win opened it, across showings and restarts); every further
// box costs a rewarded video. LotteryRules decides and pays each box the moment it is opened;
// the box's animation only shows it.
//
// Opening: the best prize is chosen (an unowned skin of the candidates, or the question mark
// when none is left) and, 1 s later, Init closes every box, replays their appearance with
// "BoxAppear" 0.25 s apart (real time) and hides the close button for 3 s (real time). A won
// best prize is replaced at once by another unowned candidate.
#include <random>
#include <vector>

#include "engine/scene/Component.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/time/Routine.hpp"
#include "game/lottery/ItemLotteryConfig.hpp"

namespace ef::ui {
class Button;
class SkeletonImage;
}  // namespace ef::ui

namespace ef::game {

class LotterySlotController;

class LotteryController final : public ef::Component {
    EF_COMPONENT(LotteryController)
  public:
    static constexpr const char* kPage = "LotteryPage";
    static constexpr const char* kHomePage = "HomePage";
    static constexpr const char* kAppearSound = "BoxAppear";
    static constexpr const char* kClickSound = "Click";
    static constexpr float kInitDelay = 1;           // scaled seconds after the popup shows
    static constexpr float kCloseHiddenSeconds = 3;  // real time
    static constexpr float kAppearInterval = 0.25f;  // real time between two boxes

    std::vector<ef::Ref<LotterySlotController>> listLottery;
    std::vector<ItemLotteryConfig> listItemLotteryConfigs;
    int maxOpenRewardTurn = 4;
    int currentOpenRewardTurn = 0;
    bool isUseFreeOpenButton = false;
    ef::Ref<ef::GameObject> bestPrizeFrame, bestPrizeFrameMaskCharacter, bestPrizeFrameQuestionMark;
    ef::Ref<ef::ui::SkeletonImage> playerFire, playerIce;
    std::vector<int> listIdSkinBestPrizeAvailable;
    int idSkinBestPrize = -1;
    ef::Ref<ef::ui::Button> closeButton;

    void Init();
    void FreeOpenBoxClick(LotterySlotController* slot, int index);
    void OpenBoxClick(LotterySlotController* slot);
    void SetOpenBoxReward(LotterySlotController* slot, bool skinIsReward);
    void SetStatusBox();
    void CheckListIDSkinBestPrizeAvailable();
    void CheckBestPrizeFrame();
    void CloseButtonClick();
    // The level whose lottery this is (its free box is remembered under it).
    static int Occasion();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void VisitFields(ef::FieldVisitor& v) override;

  private:
    ef::Routine AppearSounds();
    void HideCloseButtonFor(float seconds);
    void DressBestPrize();

    std::mt19937 random_{std::random_device{}()};
    ef::RoutineHandle init_, sounds_, close_;
    bool videoPending_ = false;
};

}  // namespace ef::game
