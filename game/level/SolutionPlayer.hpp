#pragma once
// SolutionPlayer: plays a LevelSolution in a level scene the way a player would — through the
// virtual axes "Horizontal" and "Jump" (as the on-screen controls feed them) and the swap
// button — and keeps score in a SolutionRun that outlives the scene, so whoever started the
// run (the game with --solution, the level checker) reads how it went after the level is gone.
//
// The level scene loader adds one to a level scene when a run is set for that level
// (LevelSceneLoader::SetSolutionRun). Each frame, in order: the level's clock advances (scaled
// game time, so the revive page or a pause stops the steps), the steps due are started, the
// axes are written, the score is updated from GameManager (win, coins) and from the bus
// (PlayerDead). It never moves a character itself.
//
// The run is finished when the level was won and then left (the next level or the home scene
// was loaded) or showed its "VictoryPage"; or when a step could not be played (a run_to that
// does not arrive in kRunToTimeout seconds, no level flow to steer); or when every step is done
// and the level is still not won kSettleSeconds later.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/scene/Component.hpp"
#include "game/level/HazardProbe.hpp"
#include "game/level/LevelSolution.hpp"

namespace ef::game {

class GameManager;
class PlayerController;
class UIManager;

struct SolutionOutcome {
    bool won = false;          // GameManager.win was seen
    int winFrame = -1;         // frames from the level's first frame to the win
    int frames = 0;            // frames played in the level (a paused game's are not counted)
    int coins = 0;             // coins picked up (not their value)
    int deaths = 0;            // PlayerDead posts
    bool stepsDone = false;    // every step has started (and the blocking ones ended)
    bool levelLeft = false;    // the level's scene has gone
    bool victoryPage = false;  // the page "VictoryPage" was shown
    std::string error;         // why the run stopped without a win, if it did
    std::vector<std::string> operated;  // element kinds the run operated, in name order
    // Hazards each character came near (HazardProbe), in the order first met.
    std::vector<HazardPass> passes;
    // A run with a kill: set when the probe is over; empty when the revive was sound.
    std::optional<std::string> reviveVerdict;
    // Where the two characters stood on the win's frame (or the run's last frame without a win),
    // world units: two runs with the same inputs end with the same bits here.
    ef::Vec2 fireAt{}, iceAt{};

    bool Finished() const {
        return !error.empty() || (won && (levelLeft || victoryPage)) || reviveVerdict.has_value();
    }
    // "level 001: won in F frames, coins C, deaths D[, operated A, B]" or "level 001: NOT WON
    // (why; coins C, deaths D)".
    std::string Describe(int level) const;
};

struct SolutionRun {
    LevelSolution solution;
    int level = 0;
    // Every jump press starts this many seconds after the solution asks for it (a player's
    // late reaction; the level checker tries 0.15 s).
    float jumpDelay = 0;
    // Kill a character at a hazard and judge its revive instead of playing to the win.
    std::optional<HazardKill> kill;
    SolutionOutcome outcome;
};

class SolutionPlayer final : public ef::Component {
    EF_COMPONENT(SolutionPlayer)
  public:
    static constexpr float kArriveTolerance = 0.15f;  // world units from a run_to's x
    static constexpr float kRunToTimeout = 30.0f;     // seconds of game time per run_to
    static constexpr float kSettleSeconds = 8.0f;     // real seconds after the last step

    std::shared_ptr<SolutionRun> run;

    // The level's clock: seconds of scaled game time since the player's first frame.
    float levelTime() const { return time_; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

  private:
    void StartDueSteps();
    bool StartStep(const SolutionStep& step);  // false: the step is still running
    bool StepRunTo(const SolutionStep& step);
    bool StepClosePage(const SolutionStep& step);
    void ApplyAxes();
    void Score();
    void PressSwap();
    GameManager* Flow() const;
    PlayerController* Steered() const;
    void OnPlayerDead();
    void PressJump(float seconds);

    size_t cursor_ = 0;
    bool stepStarted_ = false;
    float stepStart_ = 0;    // level time the running step started
    float runToFrom_ = 0;    // character x when the running run_to started
    size_t jumpsTaken_ = 0;  // jump_at entries of the running run_to already pressed
    float time_ = 0;
    float settle_ = 0;     // real seconds since the last step
    float holdUntil_ = 0;  // the timed horizontal input lasts until this level time
    float holdDirection_ = 0;
    float jumpFrom_ = -1;   // the jump button is held from this level time
    float jumpUntil_ = -1;  // until this one
    float autopilot_ = 0;   // the running run_to's horizontal input
    bool listening_ = false;
    HazardProbe probe_;
    // Found once: a search of the scene every frame would cost more than the level's own frame.
    mutable ef::Ref<GameManager> flow_;
    mutable ef::Ref<UIManager> pages_;
};

}  // namespace ef::game
