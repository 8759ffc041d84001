#pragma once
// LevelSolution: the proof that a level can be won, as the inputs a player would give.
// content/levels/level_NNN.solution.json, beside its map:
//
//   { "comment": "...",
//     "steps": [
//       { "t": 0.5, "hold": "right", "for": 1.2 },   timed input: from 0.5 s, hold right 1.2 s
//       { "t": 1.0, "jump": true },                  timed input: press jump at 1.0 s
//       { "t": 2.0, "swap": true },                  timed input: press the swap button
//       { "run_to": 12.5, "jump_at": [8.2] },        autopilot: run the steered character to
//                                                    x = 12.5, pressing jump as it passes 8.2
//       { "jump": true, "for": 0.3 },                autopilot: press jump (held 0.3 s)
//       { "hold": "left", "for": 0.4 },              autopilot: hold left 0.4 s
//       { "wait": 1.5 },                             autopilot: do nothing for 1.5 s
//       { "swap": true },
//       { "close_page": "PetInfoPage" } ] }              autopilot: wait for that page, then
//                                                    press its "CloseButton"
//
// Steps run in order on the level's own clock (seconds of scaled game time since the level
// started, so a pause or the revive page stops it). A step with "t" first waits until that time;
// a step without starts when the one before it is done. "hold" and "jump" only start an input
// and are done at once (their input goes on for "for" seconds meanwhile, so timed inputs may
// overlap); "run_to" is done when the character stands (on the ground) within 0.15 of x; "wait"
// when its time is up; "swap" at once; "close_page" when the page has opened (within
// kRunToTimeout seconds of level time) and its close button was pressed (a page that pauses the
// level stops the level's clock, not the steps). Units: seconds and world units (one map tile).
//
// Parse errors name the file, the step (from 1) and the key.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Result.hpp"

namespace ef::game {

struct SolutionStep {
    enum class Kind { Hold, Jump, Swap, RunTo, Wait, ClosePage };

    static constexpr float kJumpPressSeconds = 0.1f;  // how long a "jump" holds the button

    Kind kind = Kind::Wait;
    std::optional<float> t;     // seconds since the level started
    float direction = 0;        // Hold: -1 left, +1 right
    float duration = 0;         // Hold and Jump: seconds the input is held; Wait: seconds
    float x = 0;                // RunTo: world units
    std::vector<float> jumpAt;  // RunTo: x positions at which jump is pressed on the way
    std::string page;           // ClosePage: the page's name (its object's name)
};

struct LevelSolution {
    std::string name;  // the file's name, for messages
    std::vector<SolutionStep> steps;

    bool HasSwap() const;
    // The same steps without any swap: for levels that need both characters, this must fail.
    LevelSolution WithoutSwaps() const;

    static Result<LevelSolution> Load(const std::filesystem::path& file);
    static Result<LevelSolution> Parse(std::string_view json, std::string name);
};

}  // namespace ef::game
