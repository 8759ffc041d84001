#pragma once
// The game's clock steps. The game runs in frames of 1/60 s whatever the display does, and each
// frame is exactly one physics step, so input, game logic and physics advance together and a
// run is the same in a window, headless and in every test of the game (their runtimes take
// these options too).
#include "engine/runtime/Runtime.hpp"

namespace ef::game {

inline constexpr float kGameFrameSeconds = 1.0f / 60.0f;

inline ef::RuntimeOptions GameRuntimeOptions() {
    ef::RuntimeOptions o;
    o.headlessFrameTime = kGameFrameSeconds;
    o.fixedDeltaTime = kGameFrameSeconds;
    return o;
}

}  // namespace ef::game
