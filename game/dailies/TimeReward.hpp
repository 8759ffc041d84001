#pragma once
// The time reward of the home screen. TimeRewardTimer keeps a five-minute countdown that starts
// again when it is enabled and on ResetTime; the home's time-reward button shows it (its label,
// "mm:ss", or the ready text once it is over). TimeRewardUI is the page "TimeRewardPage" that
// the button opens: while the countdown runs its video button is off and its text counts down;
// once it is over a rewarded video pays the coins of the home's coin video, credited in one
// store write, and the countdown starts again.
#include <string>

#include "engine/scene/Component.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/time/WallClock.hpp"
#include "game/core/SceneSingleton.hpp"

namespace ef::ui {
class Button;
class Text;
}  // namespace ef::ui

namespace ef::game {

class TimeRewardTimer final : public SceneSingleton<TimeRewardTimer> {
    EF_COMPONENT(TimeRewardTimer)
  public:
    static constexpr ef::EpochSeconds kPeriodSeconds = 5 * 60;  // GameConfig's TimeReward

    ef::Ref<ef::ui::Text> buttonText;    // the home button's read-out
    ef::EpochSeconds startTime = 0;      // when the countdown ends (epoch seconds)
    ef::EpochSeconds timeCountDown = 0;  // seconds left, never below 0

    void ResetTime();
    bool Ready() const { return timeCountDown <= 0; }
    // "mm:ss" of the seconds left.
    static std::string CountdownText(ef::EpochSeconds seconds);

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void VisitFields(ef::FieldVisitor& v) override;

  private:
    void Tick();
};

class TimeRewardUI final : public ef::Component {
    EF_COMPONENT(TimeRewardUI)
  public:
    ef::Ref<ef::ui::Button> watchAdsBtn;
    ef::Ref<ef::ui::Text> timeCountDownText;
    ef::Ref<ef::ui::Text> rewardText;  // "+N" of the video's coins
    ef::Ref<ef::ui::Button> closeButton;

    void WatchAds();

    void Start() override;
    void Update() override;
    void VisitFields(ef::FieldVisitor& v) override;

  private:
    bool videoUp_ = false;
};

// A six-second countdown panel with a decline and a replay button: it shows 5 and counts down
// each real second to 0; the decline button appears at the step from 4 to 3; one second after
// 0 the replay button turns blue and usable and the home flags record a loss. No page of the
// game holds it yet.
class ReplayCountdownPanel final : public ef::Component {
    EF_COMPONENT(ReplayCountdownPanel)
  public:
    ef::Ref<ef::ui::Text> timeText;
    ef::Ref<ef::GameObject> btnNo;
    ef::Ref<ef::ui::Button> btnReplay;
    std::string grayButtonSprite, blueButtonSprite;

    void OnEnable() override;
    void VisitFields(ef::FieldVisitor& v) override;

  private:
    ef::Routine Countdown();
    ef::RoutineHandle routine_;
};

// Shows which character a pet has revived: the panel with the red (fire) or blue (ice) pet.
// Nothing in the game calls it yet (pets revive no one in this build).
class ReviveNoticeMgr final : public SceneSingleton<ReviveNoticeMgr> {
    EF_COMPONENT(ReviveNoticeMgr)
  public:
    ef::Ref<ef::GameObject> petRed, petBlue, revivePanel;
    ef::Ref<ef::ui::Text> textRevive;

    void ShowReviveNoti(bool isRed);

    void VisitFields(ef::FieldVisitor& v) override;
};

}  // namespace ef::game
