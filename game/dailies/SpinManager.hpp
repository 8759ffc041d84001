#pragma once
// SpinManager: the spin wheel popup. One spin is free every two hours, further spins cost a
// rewarded video. The slot is drawn before the wheel turns (SpinRules), stored as the pending
// prize with the spin's count and, for a free spin, its time; the wheel then turns for ten
// seconds (smootherstep) and stops inside the drawn slot. The prize is collected, or doubled
// by video; a prize left unpaid (the popup closed, the process killed) is offered again at the
// next opening.
//
// Slot i covers the wheel angles 36 i to 36 i + 36 degrees, counter-clockwise from the pointer
// at the top; `listItemSpin` holds one label per slot.
#include <optional>
#include <vector>

#include "engine/scene/Component.hpp"
#include "engine/scene/GameObject.hpp"
#include "game/dailies/SpinRules.hpp"

namespace ef::ui {
class Image;
class RectTransform;
class Text;
}  // namespace ef::ui

namespace ef::game {

class SpinManager final : public ef::Component {
    EF_COMPONENT(SpinManager)
  public:
    static constexpr float kTurnSeconds = 10;  // scaled game time
    static constexpr int kFullCircles = 10;
    static constexpr float kSlotDegrees = 36;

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

    bool isStarted = false;
    float currentLerpRotationTime = 0;
    float startAngle = 0;
    float finalAngle = 0;

    void StartSpin(bool ads);
    void ClickBtnGetReward();
    void ClickBtnX2Reward();
    // The wheel angle (degrees) at which the pointer lies `a` degrees into the wheel.
    static float StopAngle(int a) { return -(static_cast<float>(a) + kFullCircles * 360.0f); }
    static float Smootherstep(float x) { return x * x * x * (x * (6 * x - 15) + 10); }

    void Start() override;
    void Update() override;
    void VisitFields(ef::FieldVisitor& v) override;

  private:
    void Spin(bool free);
    void ShowReward();
    void Collect(int multiplier);
    void ShowButtons();
    SpinRules::Wheel wheel_;
};

}  // namespace ef::game
