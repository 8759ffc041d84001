#pragma once
// FirstLevelTutorial: the step-by-step hints of the first level — move, take a key, swap, jump,
// take both keys. Each step shows once, as the player does what the one before asked; the swap and
// jump buttons appear when their step comes. Runs while the settings key "tutorial" is 1 (its
// default; nothing writes it); with 2 the level shows every button and no hint.
//
// The jump and swap buttons are taken from the scene (the JumpButton and the last swap button)
// when the layout leaves them unset, so the hints can be placed in any level's interface.
//
// The swap step follows the level flow's swaps themselves (GameManager::swapCount), so a tap of
// the swap key that presses and releases within one frame counts as surely as a held finger.
// While another page (pause, revive, victory) is over the game page the shown hint is hidden,
// and it comes back with the game page.
#include <vector>

#include "engine/scene/Component.hpp"
#include "engine/scene/GameObject.hpp"

namespace ef::game {

class SwapTouchButton;

class FirstLevelTutorial final : public ef::Component {
    EF_COMPONENT(FirstLevelTutorial)
  public:
    static constexpr const char* kTutorialKey = "tutorial";
    static constexpr int kStepCount = 6;

    ef::Ref<ef::GameObject> buttonW;      // the jump button
    ef::Ref<SwapTouchButton> buttonSwap;  // the swap button
    std::vector<ef::Ref<ef::GameObject>> hideObjs;
    std::vector<ef::Ref<ef::GameObject>> step;  // the hints of steps 0 .. 5
    bool endstep1 = false, endstep2 = false, endstep3 = false, endstep4 = false, endstep5 = false;

    void Start() override;
    void Update() override;
    void VisitFields(ef::FieldVisitor& v) override;

  private:
    void ShowStep(int index, bool visible);
    void ShowButtons(bool visible);
    void FindButtons();
    // Puts the hints on screen as the steps and the page say.
    void ApplySteps();
    static int Swaps();

    int tutorial_ = 1;
    std::vector<bool> shown_;  // per step: shown by the tutorial (on screen while playing)
    bool covered_ = false;     // another page is over the game page
    int swapsAtStep2_ = 0;     // the flow's swaps when the swap hint appeared
};

}  // namespace ef::game
