/*
 * Walks a new player through a chain of hints, each replaced when the player does what it asks.
 * Start reads the stored choice and sets up the hints and buttons; Update then watches input, keys
 * held and the swap count, and brings the swap and jump buttons back as they are needed. The
 * endstep flags make each advance happen once. While something covers the play, hints are hidden
 * and progress waits.
 */
#include "game/level/FirstLevelTutorial.hpp"

#include "engine/input/Input.hpp"
#include "engine/scene/Fields.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/store/Prefs.hpp"
#include "engine/ui/JumpButton.hpp"
#include "game/level/GameManager.hpp"
#include "game/level/GamePlayCanvasController.hpp"
#include "game/level/PlayerController.hpp"
#include "game/level/SwapTouchButton.hpp"

namespace ef::game {
namespace {
constexpr int kRunTutorial = 1;
constexpr int kNoTutorial = 2;

// Whether the level's character holds its key; false without one.
bool HasKey(bool isFire) {
    const PlayerController* c = PlayerController::Find(isFire);
    return c && c->hasKey;
}
}  // namespace

void FirstLevelTutorial::FindButtons() {
    // References set in the layout win; the lookups only fill gaps.
    if (!buttonSwap && SwapTouchButton::TB) buttonSwap = SwapTouchButton::TB;
    if (!buttonW)
        if (ef::SceneManager* sm = ef::SceneManager::Instance())
            if (auto* jump = sm->FindObjectOfType<ef::ui::JumpButton>(true))
                buttonW = &jump->gameObject();
}

// Records whether the hint is wanted apart from whether it is visible now, so ApplySteps can
// restore it after a cover goes away. An index outside the list is ignored, so a layout may have
// fewer hints.
void FirstLevelTutorial::ShowStep(int index, bool visible) {
    if (index < 0 || static_cast<size_t>(index) >= step.size()) return;
    shown_.resize(step.size(), false);
    shown_[static_cast<size_t>(index)] = visible;
    if (ef::GameObject* s = step[static_cast<size_t>(index)].Get())
        s->SetActive(visible && !covered_);
}

void FirstLevelTutorial::ApplySteps() {
    shown_.resize(step.size(), false);
    for (size_t i = 0; i < step.size(); ++i)
        if (ef::GameObject* s = step[i].Get()) s->SetActive(shown_[i] && !covered_);
}

// Counts as 0 without a live game manager.
int FirstLevelTutorial::Swaps() {
    const GameManager* flow = GameManager::Live();
    return flow ? flow->swapCount() : 0;
}

void FirstLevelTutorial::ShowButtons(bool visible) {
    if (SwapTouchButton* swap = buttonSwap.Get()) swap->gameObject().SetActive(visible);
    if (ef::GameObject* jump = buttonW.Get()) jump->SetActive(visible);
    for (const auto& o : hideObjs)
        if (ef::GameObject* g = o.Get()) g->SetActive(visible);
}

void FirstLevelTutorial::Start() {
    endstep1 = endstep2 = endstep3 = endstep4 = endstep5 = false;
    covered_ = false;
    shown_.assign(step.size(), false);
    // Must come before ShowButtons, which can only switch buttons already found.
    FindButtons();
    // With no stored value the tutorial runs. A value other than these two leaves hints and
    // buttons as the layout has them.
    tutorial_ = ef::Prefs::GetInt(kTutorialKey, kRunTutorial);
    if (tutorial_ == kRunTutorial) {
        for (int i = 1; i < kStepCount; ++i) ShowStep(i, false);
        ShowStep(0, true);
        ShowButtons(false);
    } else if (tutorial_ == kNoTutorial) {
        ShowStep(0, false);
        ShowButtons(true);
    }
}

void FirstLevelTutorial::Update() {
    if (tutorial_ != kRunTutorial) return;
    // A level interface decides what is over the play; without one the hints just show.
    const bool covered =
        GamePlayCanvasController::Live() && !GamePlayCanvasController::PlayShowing();
    // Hints are switched only when the cover changes, not every frame.
    if (covered != covered_) {
        covered_ = covered;
        ApplySteps();
    }
    // Input made while covered does not advance the tutorial.
    if (covered_) return;
    if (!endstep1 && ef::Input::GetAxisRaw("Horizontal") != 0) {
        endstep1 = true;
        ShowStep(0, false);
        ShowStep(1, true);
    }
    // Either character's key is enough here, while the last step needs both.
    if (!endstep2 && (HasKey(true) || HasKey(false))) {
        endstep2 = true;
        ShowStep(1, false);
        ShowStep(2, true);
        if (SwapTouchButton* swap = buttonSwap.Get()) swap->gameObject().SetActive(true);
        // Only swaps made after this hint appears count: with 2 swaps already made, the step ends
        // at the third.
        swapsAtStep2_ = Swaps();
    }
    if (endstep2 && !endstep3 && Swaps() > swapsAtStep2_) {
        endstep3 = true;
        ShowStep(2, false);
        ShowStep(3, true);
        if (ef::GameObject* jump = buttonW.Get()) jump->SetActive(true);
    }
    // Waiting for the swap step keeps an earlier jump press from using up this hint before it is
    // shown.
    if (endstep3 && !endstep4 && ef::Input::GetAxisRaw("Jump") >= 1) {
        endstep4 = true;
        ShowStep(3, false);
        ShowStep(4, true);
    }
    if (!endstep5 && HasKey(true) && HasKey(false)) {
        endstep5 = true;
        ShowStep(4, false);
        ShowStep(5, true);
    }
}

void FirstLevelTutorial::VisitFields(ef::FieldVisitor& v) {
    v.Field("buttonW", buttonW);
    v.Field("buttonSwap", buttonSwap);
    v.Field("hideObjs", hideObjs);
    v.Field("step", step);
}

}  // namespace ef::game
