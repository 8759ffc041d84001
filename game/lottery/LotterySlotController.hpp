#pragma once
// LotterySlotController: one box of the lottery popup. Closed, it loops "close" and shows its
// question mark with the free or the video button; opening plays "open" once and, after that
// animation (real time), shows what the box held. The prize itself is paid by the popup when
// the box is decided, before any of this plays.
#include <string>

#include "engine/scene/Component.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/time/Routine.hpp"
#include "game/lottery/ItemLotteryConfig.hpp"

namespace ef::ui {
class Button;
class SkeletonImage;
class Text;
}  // namespace ef::ui

namespace ef::game {

class LotterySlotController final : public ef::Component {
    EF_COMPONENT(LotterySlotController)
  public:
    static constexpr const char* kCloseAnimation = "close";
    static constexpr const char* kOpenAnimation = "open";
    static constexpr const char* kOpenSound = "OpenBox";
    static constexpr ef::Vec2 kRewardAt{0, -20};  // canvas units, coins, hearts, magnet
    static constexpr ef::Vec2 kSkinAt{0, -80};    // canvas units, a skin

    LotteryItemType typeItemLottery = LotteryItemType::COIN;
    bool isOpen = false;
    ef::Ref<ef::GameObject> textQuestionMark;
    ef::Ref<ef::ui::Button> openButton, freeOpenButton;
    ef::Ref<ef::GameObject> rewardCoin, rewardHeart, rewardMagnet, rewardSkin;
    ef::Ref<ef::ui::Text> rewardCoinValueText, rewardHeartValueText, rewardMagnetValueText;
    ef::Ref<ef::ui::SkeletonImage> playerFire, playerIce;  // rewardSkin's previews
    ef::Ref<ef::ui::SkeletonImage> boxSkeleton;
    std::string currentBoxAnimState;

    void EnableAnimation();
    void CloseBox();
    // Shows the video button unless the box is open, and never the free one.
    void ChangeButton();
    void OpenBox(LotteryItemType type, int value);
    void SetBoxAnimation(const std::string& name, bool loop, float time);
    float GetTimeDurationBoxAnimation(const std::string& name) const;

    void OnDisable() override;
    void VisitFields(ef::FieldVisitor& v) override;

  private:
    ef::Routine Reveal(LotteryItemType type, int value);
    void HideRewards();
    ef::RoutineHandle reveal_;
};

}  // namespace ef::game
