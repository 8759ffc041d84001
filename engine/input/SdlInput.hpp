#pragma once
// SdlInput: turns SDL events into the engine's InputEvents; the only input file that knows SDL.
// The window owner polls SDL and feeds the results:
//     if (auto e = SdlInput::Translate(sdlEvent, windowSizePx)) Input::Feed(*e);
// Mouse: the mouse is the pointer kMousePointerId. Touch fingers become pointers 0, 1, 2 ...
// (the smallest id free when the finger goes down), their normalised positions scaled by the
// window size. SDL's mouse events synthesised from touches (and touches synthesised from the
// mouse) are dropped so that one finger is never two pointers. Android's back button arrives
// as Key::Escape.
#include <optional>

#include "engine/core/Math.hpp"
#include "engine/input/InputEvent.hpp"

union SDL_Event;

namespace ef {

class SdlInput {
  public:
    // windowSizePx converts touch positions (0..1) into pixels; events that mean nothing to
    // the game answer nullopt.
    static std::optional<InputEvent> Translate(const SDL_Event& event, Vec2 windowSizePx);
    // Forgets the finger-to-pointer table (a new window or a test).
    static void Reset();
};

}  // namespace ef
