#pragma once
// ElementLinks: what the level elements (doors, keys, cage) ask of parts of the level that sit
// beside them — the level interface's key flights (GamePlayCanvasController.SetPosKey with its
// key places keyFireRect / keyIceRect), the tutorial (GameTutorial.ShowTut) and the haptics of
// the services facade (API.Vibrate). Each is a plain function object; the owners of those parts
// install theirs at start-up, tests install stand-ins and call Reset() afterwards. The defaults
// keep a level without those parts winnable: a flight "arrives" at once.
// `isFire` names the character: true for the fire character, false for the ice one.
#include <functional>

#include "engine/core/Math.hpp"
#include "game/services/Haptics.hpp"

namespace ef::game {

struct ElementLinks {
    // A picked-up key flies from `from` (world) to the character's own key place on the level
    // interface, which then shows the key (GameManager.FindKey(isFire)). Default: the key is
    // shown at once.
    static std::function<void(bool isFire, ef::Vec3 from)> flyKeyToHud;
    // A held key flies from the character's key place on the interface to `to` (world: a lock
    // of the cage); the interface plays "BreakCage" and calls `arrived` when the flight ends.
    // Default: "BreakCage" and `arrived` at once.
    static std::function<void(bool isFire, ef::Vec3 to, std::function<void()> arrived)>
        flyKeyFromHud;
    // Shows a step of the level's tutorial. Default: nothing.
    static std::function<void(int step)> showTut;
    // A haptic feedback. Default: the live services facade's API.Vibrate, else the log line
    // "haptic: <type>".
    static std::function<void(HapticTypes type)> vibrate;

    // Puts every link back to its default.
    static void Reset();
};

}  // namespace ef::game
