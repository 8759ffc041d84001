#pragma once
// RatePanel: the rating panel with five stars. When shown: the hint hand shows, no star is
// chosen, the rate and not-rate buttons hide; the not-rate button comes back after 3 s of real
// time. Four or five stars show the rate button; the rate button stores "Rated" and opens this
// application's store page, but only after four or five stars: otherwise it only closes the
// panel. Closing shows the page before the panel.
#include <vector>

#include "engine/scene/Component.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/time/Routine.hpp"

namespace ef::ui {
class Button;
}

namespace ef::game {

class RatePanel final : public ef::Component {
    EF_COMPONENT(RatePanel)
  public:
    static constexpr float kNoRateDelay = 3;  // real seconds
    static constexpr const char* kLaterSound = "button";
    static constexpr const char* kCompletedPage = "CompletedPage";

    std::vector<ef::Ref<ef::ui::Button>> starButtons;  // child 0 of each: the filled star
    ef::Ref<ef::ui::Button> rateBtn, noRateBtn;
    ef::Ref<ef::GameObject> hand;
    int indexStar = -1;
    bool canRate = false;

    void ClickStarButton(int index);
    void btnYesRate();
    void btnYesRateManu();
    void BtnLaterRate();

    void Awake() override;
    void OnEnable() override;
    void VisitFields(ef::FieldVisitor& v) override;

  private:
    void OpenStore();
    void Close();
    bool bound_ = false;
    ef::RoutineHandle noRate_;
};

}  // namespace ef::game
