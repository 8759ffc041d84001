#pragma once
// SpinManager: the spin wheel popup. One spin is free every two hours, further spins cost a
// rewarded video. The slot is drawn before the wheel turns (SpinRules), stored as the pending
// prize with the spin's count and, for a free spin, its time; the wheel then turns for ten
// seconds (smootherstep) and stops inside the drawn slot. The prize is collected, or doubled
// by video; a prize left unpaid (the popup closed, the process killed) is offered again at the
// next opening.
//
// Every spin also moves the progress bar; a milestone reached (at least its count of spins, so
// one missed is still offered, in order) shows its prize with the collect button `btnget2`
// once no wheel prize is waiting. Prizes are credited by their store transaction and fly in
// through the screen (DailyScreen). The close button is off while the wheel turns; the page
// goes back to the screen's main page.
//
// The prize shows half a second after the wheel stops. A prize that can be doubled first offers
// only the doubling: its plain collect (`nothanksBtn`) comes three seconds later, also when a
// prize left from an earlier turn is offered again. A new skin is collected with `nothanksBtn`
// at once.
//
// Slot i covers the wheel angles 36 i to 36 i + 36 degrees, counter-clockwise from the pointer
// at the top; `listItemSpin` holds one label per slot.
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Component.hpp"
#include "engine/scene/GameObject.hpp"
#include "game/dailies/SpinRules.hpp"

namespace ef::ui {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace ef::ui

namespace ef::game {

// One milestone marker on the spin progress bar: its count of spins, what it gives (the coin,
// heart or magnet picture with the amount, "?" for a skin milestone) and whether it is
// collected.
class SpinMilestoneMarker final : public ef::Component {
    EF_COMPONENT(SpinMilestoneMarker)
  public:
    ef::Ref<ef::ui::Image> iconGift;
    ef::Ref<ef::ui::Text> txtCountSpin, txtReward;
    std::string collected, notcollected;  // the marker's pictures
    std::string coin, tim, namcham;       // coin, heart and magnet pictures

    // Lays out milestone `id` on a bar `barWidth` wide.
    void LoadData(const SpinRules::Milestones& m, int id, float barWidth);
    void VisitFields(ef::FieldVisitor& v) override;
};

class SpinManager final : public ef::Component {
    EF_COMPONENT(SpinManager)
  public:
    static constexpr float kTurnSeconds = 10;   // scaled game time
    static constexpr float kPrizeDelay = 0.5f;  // scaled seconds from the stop to the prize
    static constexpr float kCollectDelay = 3;   // scaled seconds before the plain collect
    static constexpr int kFullCircles = 10;
    static constexpr float kSlotDegrees = 36;
    static constexpr const char* kSpinSound = "Spin";
    static constexpr const char* kWinSound = "Win";

    ef::Ref<ef::ui::RectTransform> Circle;
    ef::Ref<ef::GameObject> btnSpin;     // free spin
    ef::Ref<ef::GameObject> btnSpinAds;  // spin by video
    ef::Ref<ef::GameObject> timeObject;
    ef::Ref<ef::ui::Text> timePackOfferText;
    std::vector<ef::Ref<ef::ui::Text>> listItemSpin;
    std::vector<ef::Ref<ef::ui::Image>> listIconSpin;  // one per slot: what it pays
    ef::Ref<ef::GameObject> RewardPanel;
    ef::Ref<ef::ui::Text> txtReward;
    ef::Ref<ef::GameObject> x2Btn;
    ef::Ref<ef::GameObject> nothanksBtn;
    ef::Ref<ef::ui::Text> progressText;
    ef::Ref<ef::ui::Button> closeButton;
    ef::Ref<ef::GameObject> btnget2;                  // collects a milestone
    ef::Ref<ef::GameObject> process;                  // the progress bar and its markers
    ef::Ref<ef::ui::RectTransform> imgSlideProgress;  // the bar's fill
    std::vector<ef::Ref<SpinMilestoneMarker>> listItemProgress;

    bool isStarted = false;
    float currentLerpRotationTime = 0;
    float startAngle = 0;
    float finalAngle = 0;

    void StartSpin(bool ads);
    void ClickBtnGetReward();
    void ClickBtnX2Reward();
    void ClickBtnGet2();
    void LoadDataProGress();
    void Close();
    // The wheel angle (degrees) at which the pointer lies `a` degrees into the wheel.
    static float StopAngle(int a) { return -(static_cast<float>(a) + kFullCircles * 360.0f); }
    static float Smootherstep(float x) { return x * x * x * (x * (6 * x - 15) + 10); }

    void Start() override;
    void OnEnable() override;
    void Update() override;
    void VisitFields(ef::FieldVisitor& v) override;

  private:
    void Spin(bool free);
    void ShowReward();
    void Collect(int multiplier);
    void ShowButtons();
    void LabelSlots();
    SpinRules::Wheel wheel_;
    SpinRules::Milestones milestones_;
    float barWidth_ = -1;
    bool started_ = false;
    bool showingMilestone_ = false;
    float prizeIn_ = -1;    // seconds until the stopped wheel's prize shows; < 0: none waiting
    float collectIn_ = -1;  // seconds until `nothanksBtn` shows; < 0: none waiting
};

}  // namespace ef::game
