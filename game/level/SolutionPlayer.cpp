/*
 * Turns a list of timed steps into input on two axes and reads the result back into run->outcome.
 * Starting a step only sets state: a hold window, a jump window or autopilot_. ApplyAxes then
 * resolves that state into axis values, and Score copies what the level flow and the pages show.
 * An error text stops further steps, and once the outcome is finished the axes are released.
 */
#include "game/level/SolutionPlayer.hpp"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <cmath>

#include "engine/core/Log.hpp"
#include "engine/input/Input.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/time/Time.hpp"
#include "engine/ui/Button.hpp"
#include "game/core/EventDispatcherExtension.hpp"
#include "game/core/GameConfig.hpp"
#include "game/core/UIManager.hpp"
#include "game/level/FireController.hpp"
#include "game/level/GameManager.hpp"
#include "game/level/IceController.hpp"
#include "game/level/OperatedElements.hpp"

namespace ef::game {
namespace {

constexpr const char* kHorizontal = "Horizontal";
constexpr const char* kJump = "Jump";
constexpr const char* kVictoryPage = "VictoryPage";
// A death with no heart and no revive pet left opens this page and stops the game clock: a
// player would have to choose there, and a solution never does, so the run is over.
constexpr const char* kRevivePage = "RevivePage";
// What close_page presses on its page.
constexpr const char* kCloseButtonName = "CloseButton";
// Identifies the PlayerDead listener, so that OnDisable can name it for removal without having the
// original callback.
constexpr std::uintptr_t kDeadTag = 1;

}  // namespace

std::string SolutionOutcome::Describe(int level) const {
    if (won)
        return fmt::format("level {:03}: won in {} frames, coins {}, deaths {}{}{}", level,
                           winFrame, coins, deaths, operated.empty() ? "" : ", operated ",
                           fmt::join(operated, ", "));
    // The most specific reason is given first: a recorded error outranks a level that was left,
    // and the frame count is used when neither applies.
    const std::string why = !error.empty() ? error
                            : levelLeft    ? std::string("the level was left without a win")
                                           : fmt::format("not won within {} frames", frames);
    return fmt::format("level {:03}: NOT WON ({}; coins {}, deaths {})", level, why, coins, deaths);
}

void SolutionPlayer::OnEnable() {
    // The flag keeps a repeated enable from registering a second listener, which would count each
    // death twice.
    if (listening_) return;
    RegisterListener(
        this, EventID::PlayerDead,
        MakeListener(this, kDeadTag, [this](ef::Component*, const std::any&) { OnPlayerDead(); }));
    listening_ = true;
}

void SolutionPlayer::OnDisable() {
    // Cleared before the listening_ check, so a held direction or jump does not outlast the player
    // even when no listener is registered.
    ef::Input::ClearAxisSource(this);
    if (!listening_) return;
    RemoveListener(this, EventID::PlayerDead, MakeListener(this, kDeadTag, {}));
    listening_ = false;
}

void SolutionPlayer::OnDestroy() {
    ef::Input::ClearAxisSource(this);
    // The run is shared and outlives this component. With a win already recorded, this flag is
    // what makes Finished() true when the level is left.
    if (run) run->outcome.levelLeft = true;
}

void SolutionPlayer::OnPlayerDead() {
    if (run) ++run->outcome.deaths;
}

// Returns the cached flow and searches the scene again whenever the reference is empty. The result
// is null outside a scene or when none is found, so callers check it.
GameManager* SolutionPlayer::Flow() const {
    if (GameManager* gm = flow_.Get()) return gm;
    const ef::Scene* s = gameObject().scene();
    flow_ = s ? s->FindObjectOfType<GameManager>(true) : nullptr;
    return flow_.Get();
}

PlayerController* SolutionPlayer::Steered() const {
    GameManager* gm = Flow();
    if (!gm) return nullptr;
    return gm->fire ? static_cast<PlayerController*>(gm->fireController())
                    : static_cast<PlayerController*>(gm->iceController());
}

void SolutionPlayer::Update() {
    if (!run) return;
    SolutionOutcome& out = run->outcome;
    if (out.Finished()) {
        ef::Input::ClearAxisSource(this);
        return;
    }
    if (run->kill) {
        GameManager* gm = Flow();
        // True only while the character now being steered is the one the kill names; without a
        // level flow it is false.
        const bool steered = gm && gm->fire == run->kill->isFire;
        const HazardProbe::Control control =
            probe_.Kill(*gameObject().scene(), *run->kill, steered, out.deaths,
                        ef::Time::DeltaTime(), out.reviveVerdict);
        // While the probe has control, no step starts and the jump axis stays at 0, but the clock
        // still advances. Steps whose time passes meanwhile are due as soon as control ends.
        if (control.active) {
            if (control.swap && gm) gm->Swap();
            ef::Input::SetAxisSource(this, kHorizontal, control.horizontal);
            ef::Input::SetAxisSource(this, kJump, 0);
            Score();
            time_ += ef::Time::DeltaTime();
            return;
        }
    }
    // Steps go before the axes, so input begun in this frame is also written in it. The clock
    // advances last, so the first frame plays at time 0.
    StartDueSteps();
    ApplyAxes();
    Score();
    if (!out.won) probe_.NotePasses(*gameObject().scene(), out.passes);
    time_ += ef::Time::DeltaTime();
    if (out.stepsDone && !out.won) {
        // Real time is counted here, so the wait also runs out while a page has stopped the game
        // clock.
        settle_ += ef::Time::UnscaledDeltaTime();
        if (settle_ >= kSettleSeconds && out.error.empty())
            out.error = fmt::format(
                "every step was played by {:.2f} s and the level was still not won {:.0f} s later",
                time_ - settle_, kSettleSeconds);
    }
}

// Several steps may start in one frame: a step without a time follows as soon as the one before it
// ends. A step still running blocks all later ones, even those already due.
void SolutionPlayer::StartDueSteps() {
    SolutionOutcome& out = run->outcome;
    const auto& steps = run->solution.steps;
    while (cursor_ < steps.size() && out.error.empty()) {
        const SolutionStep& step = steps[cursor_];
        // The small margin absorbs rounding in the summed frame times: a step at 1.0 starts when
        // the clock reads 0.99995.
        if (step.t && time_ + 1e-4f < *step.t) return;
        if (!StartStep(step)) return;
        ++cursor_;
        stepStarted_ = false;
    }
    if (cursor_ >= steps.size()) out.stepsDone = true;
}

// Called again each frame until it returns true. The first call notes the start time that waits
// and timeouts are measured from.
bool SolutionPlayer::StartStep(const SolutionStep& step) {
    const bool first = !stepStarted_;
    if (first) {
        stepStarted_ = true;
        stepStart_ = time_;
    }
    switch (step.kind) {
        // A hold ends as a step at once while its input goes on, so later steps can overlap it:
        // held from 2.0 for 0.5 s, it still steers during a jump at 2.2. A new hold replaces the
        // old one.
        case SolutionStep::Kind::Hold:
            holdDirection_ = step.direction;
            holdUntil_ = time_ + step.duration;
            return true;
        case SolutionStep::Kind::Jump:
            PressJump(step.duration);
            return true;
        case SolutionStep::Kind::Swap:
            PressSwap();
            return true;
        case SolutionStep::Kind::Wait:
            return time_ - stepStart_ + 1e-4f >= step.duration;
        case SolutionStep::Kind::RunTo:
            if (first) {
                const PlayerController* c = Steered();
                runToFrom_ = c ? c->transform().position().x : 0;
                jumpsTaken_ = 0;
            }
            return StepRunTo(step);
        case SolutionStep::Kind::ClosePage:
            return StepClosePage(step);
    }
    return true;
}

// Waits for the named page to become current, then presses its close button. An open page without
// a pressable one ends the run at once instead of waiting for the timeout.
bool SolutionPlayer::StepClosePage(const SolutionStep& step) {
    const UIManager* ui = gameObject().scene()->FindObjectOfType<UIManager>(true);
    if (ui && ui->GetCurrentPage() == step.page) {
        ef::ui::Button* close = nullptr;
        if (ef::GameObject* o = gameObject().scene()->Find(step.page))
            for (ef::ui::Button* b : o->GetComponentsInChildren<ef::ui::Button>())
                if (b->gameObject().name == kCloseButtonName && b->IsInteractable()) close = b;
        if (!close) {
            run->outcome.error = fmt::format("step {}: page {} has no \"{}\" to press", cursor_ + 1,
                                             step.page, kCloseButtonName);
            return false;
        }
        close->onClick.Invoke();
        return true;
    }
    if (time_ - stepStart_ > kRunToTimeout) {
        run->outcome.error = fmt::format("step {}: page {} did not open in {:.0f} s", cursor_ + 1,
                                         step.page, kRunToTimeout);
        return false;
    }
    return false;
}

bool SolutionPlayer::StepRunTo(const SolutionStep& step) {
    const PlayerController* c = Steered();
    if (!c) {
        run->outcome.error =
            fmt::format("step {}: run_to {} needs a steered character", cursor_ + 1, step.x);
        // Each exit of this step clears the autopilot, since ApplyAxes would otherwise keep the
        // character walking.
        autopilot_ = 0;
        return false;
    }
    const float x = c->transform().position().x;
    // Multiplying by the direction lets one test serve both ways. Running right from 2 to 10, a
    // jump at 5 fires at x = 5.1 (0.1 * 1); running left from 10 to 2 it fires at 4.9 (-0.1 * -1).
    // Only the next entry is tested, so entries must be in travel order.
    const float way = step.x >= runToFrom_ ? 1.0f : -1.0f;
    while (jumpsTaken_ < step.jumpAt.size() && (x - step.jumpAt[jumpsTaken_]) * way >= 0) {
        PressJump(SolutionStep::kJumpPressSeconds);
        ++jumpsTaken_;
    }
    const float dx = step.x - x;
    // A player lets the character land before taking the next step.
    if (std::fabs(dx) <= kArriveTolerance && c->m_Grounded) {
        autopilot_ = 0;
        return true;
    }
    if (time_ - stepStart_ > kRunToTimeout) {
        run->outcome.error =
            fmt::format("step {}: run_to {} did not arrive in {:.0f} s ({} stuck at x = {:.2f})",
                        cursor_ + 1, step.x, kRunToTimeout, c->gameObject().name, x);
        autopilot_ = 0;
        return false;
    }
    // Worked out anew each frame, so an overshoot is steered back: with the target at 10 and x at
    // 10.3, the input becomes -1.
    autopilot_ = dx > 0 ? 1.0f : -1.0f;
    return false;
}

// A running run_to wins over a timed hold. Both axes are written every frame, so a release reaches
// the input as 0.
void SolutionPlayer::ApplyAxes() {
    float horizontal = 0;
    if (autopilot_ != 0)
        horizontal = autopilot_;
    else if (time_ < holdUntil_)
        horizontal = holdDirection_;
    ef::Input::SetAxisSource(this, kHorizontal, horizontal);
    ef::Input::SetAxisSource(this, kJump, time_ >= jumpFrom_ && time_ < jumpUntil_ ? 1.0f : 0.0f);
}

void SolutionPlayer::PressJump(float seconds) {
    jumpFrom_ = time_ + run->jumpDelay;
    jumpUntil_ = jumpFrom_ + seconds;
}

void SolutionPlayer::PressSwap() {
    GameManager* gm = Flow();
    if (!gm) {
        run->outcome.error =
            fmt::format("step {}: swap needs the level flow (GameManager)", cursor_ + 1);
        return;
    }
    ef::GameObject* b = gm->btnSwap.Get();
    ef::ui::Button* button = b ? b->GetComponent<ef::ui::Button>() : nullptr;
    if (!button) {
        // A level without its interface: the swap the button would have made.
        gm->Swap();
        return;
    }
    // A button that cannot be pressed costs only a warning: the step counts as played and the run
    // goes on without the swap.
    if (!b->activeInHierarchy() || !button->IsInteractable()) {
        ef::log::Warningf("Solution {}: step {}: the swap button cannot be pressed now",
                          run->solution.name, cursor_ + 1);
        return;
    }
    button->onClick.Invoke();
}

void SolutionPlayer::Score() {
    SolutionOutcome& out = run->outcome;
    // A window that lost its focus stands still; its frames are not the level's.
    const ef::Runtime* rt = ef::Runtime::Current();
    // Counted before the win is checked, so winFrame includes the frame in which the win is seen.
    if (!rt || !rt->paused()) ++out.frames;
    GameManager* gm = Flow();
    if (!gm) return;
    // After the win the characters celebrate with a randomly chosen animation; where they
    // stood when it was won is what the inputs decided.
    if (!out.won) {
        // out.won is set further down, so the positions of the winning frame itself are still
        // taken.
        if (const FireController* f = gm->fireController())
            out.fireAt = f->transform().position().xy();
        if (const IceController* i = gm->iceController())
            out.iceAt = i->transform().position().xy();
    }
    out.coins = gm->coinCollectOfLevel / GameConfig::coinValue;
    // The list is copied only when its size differs, which spares rebuilding the strings every
    // frame.
    if (out.operated.size() != OperatedElements::Kinds().size())
        out.operated.assign(OperatedElements::Kinds().begin(), OperatedElements::Kinds().end());
    // Taken once, so later frames cannot move winFrame.
    if (gm->win && !out.won) {
        out.won = true;
        out.winFrame = out.frames;
    }
    if (!pages_) pages_ = gameObject().scene()->FindObjectOfType<UIManager>(true);
    const UIManager* ui = pages_.Get();
    // Stays true once seen, even if another page opens afterwards.
    if (out.won && ui) out.victoryPage = out.victoryPage || ui->GetCurrentPage() == kVictoryPage;
    if (!out.won && out.error.empty() && ui && ui->GetCurrentPage() == kRevivePage)
        out.error = "out of hearts: the revive page opened";
}

}  // namespace ef::game
