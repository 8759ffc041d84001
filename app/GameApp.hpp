#pragma once
// Assembles the game: settings store, runtime and its systems, the build list of scenes; then
// runs the frame loop headless or in a window.
#include <memory>

#include "app/Options.hpp"

namespace ef::game {
struct SolutionOutcome;
}

namespace ef::app {

// Runs the game with these options; returns the process exit code. With --solution the run's
// outcome is also written to `outcome` when given (the level checker reads it).
int RunGame(const Options& options, game::SolutionOutcome* outcome = nullptr);

}  // namespace ef::app
