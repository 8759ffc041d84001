#pragma once
// Assembles the game: settings store, runtime and its systems, the build list of scenes; then
// runs the frame loop headless or in a window.
#include <memory>

#include "app/Options.hpp"

namespace ef::app {

// Runs the game with these options; returns the process exit code.
int RunGame(const Options& options);

}  // namespace ef::app
