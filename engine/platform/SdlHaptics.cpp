/*
 * Plays rumble through one shared Device that ends its search with at most one open handle. The
 * first Rumble runs the search and its outcome is remembered even when nothing was found, so a
 * device plugged in later goes unnoticed until Shutdown resets the state and the next Rumble
 * searches again.
 */
#include "engine/platform/SdlHaptics.hpp"

#include <SDL.h>

#include <algorithm>

namespace ef {
namespace {

struct Device {
    bool opened = false;  // the search has run
    bool subsystems = false;
    SDL_Haptic* haptic = nullptr;
    SDL_GameController* controller = nullptr;
};

Device& D() {
    static Device d;
    return d;
}

void OpenFirst() {
    Device& d = D();
    // Set before SDL starts, so a failed start is not retried on each Rumble.
    d.opened = true;
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC | SDL_INIT_GAMECONTROLLER) != 0) return;
    d.subsystems = true;
    for (int i = 0; i < SDL_NumHaptics() && !d.haptic; ++i) {
        SDL_Haptic* h = SDL_HapticOpen(i);
        // A device that opens but cannot rumble is closed again at once.
        if (h && SDL_HapticRumbleSupported(h) == SDL_TRUE && SDL_HapticRumbleInit(h) == 0)
            d.haptic = h;
        else if (h)
            SDL_HapticClose(h);
    }
    if (d.haptic) return;
    for (int i = 0; i < SDL_NumJoysticks() && !d.controller; ++i) {
        if (!SDL_IsGameController(i)) continue;
        SDL_GameController* c = SDL_GameControllerOpen(i);
        if (c && SDL_GameControllerHasRumble(c) == SDL_TRUE)
            d.controller = c;
        else if (c)
            SDL_GameControllerClose(c);
    }
}

}  // namespace

bool SdlHaptics::Rumble(float strength, int milliseconds) {
    Device& d = D();
    if (!d.opened) OpenFirst();
    strength = std::clamp(strength, 0.0f, 1.0f);
    if (d.haptic)
        return SDL_HapticRumblePlay(d.haptic, strength, static_cast<Uint32>(milliseconds)) == 0;
    if (d.controller) {
        // Both motors get the same level: 0.5 * 65535 is cut to 32767.
        const auto level = static_cast<Uint16>(strength * 0xFFFF);
        return SDL_GameControllerRumble(d.controller, level, level,
                                        static_cast<Uint32>(milliseconds)) == 0;
    }
    return false;
}

void SdlHaptics::Shutdown() {
    Device& d = D();
    if (d.haptic) SDL_HapticClose(d.haptic);
    if (d.controller) SDL_GameControllerClose(d.controller);
    if (d.subsystems) SDL_QuitSubSystem(SDL_INIT_HAPTIC | SDL_INIT_GAMECONTROLLER);
    // Clearing the handles makes a second Shutdown harmless.
    d = Device{};
}

}  // namespace ef
