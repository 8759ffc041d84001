#pragma once
// PlayerLinks: what the two level characters (FireController, IceController) ask of the level
// around them — the level flow, the level interface, the checkpoint store, the doors and the
// haptics. Each is a plain function object; the owners of those parts install theirs when the
// level scene comes up, and tests install their own and call Reset() afterwards. The defaults
// keep a level without those parts playable: the fire character is steered, a death without a
// revive stops the game clock, there are no checkpoints and no doors, interface requests do
// nothing. `isFire` names the character: true for the fire character, false for the ice one.
#include <functional>
#include <optional>

#include "engine/core/Math.hpp"

namespace ef {
class GameObject;
}

namespace ef::game {

struct PlayerLinks {
    // --- the level flow (GameManager) ---
    // Whether the fire character is the steered one (GameManager.fire). Default: true.
    static std::function<bool()> isFireSteered;
    // A death that neither a heart nor the revive pet can undo (GameManager.Die: time scale 0
    // and the revive page). Default: time scale 0 and an information line.
    static std::function<void()> die;

    // --- the level interface (GamePlayCanvasController) ---
    // Shows or hides the on-screen controls (SetActiveControlUIGameplay). Default: nothing.
    static std::function<void(bool visible)> setActiveControlUIGameplay;
    // Releases every held on-screen control (ResetControl). Default: nothing.
    static std::function<void()> resetControl;
    // A heart flies from the interface's heart counter to the revive point (SetHeartRevive).
    static std::function<void(bool isFire)> setHeartRevive;
    // The pet is put next to the revive point and a heart flies from it there
    // (SetHeartReviveByPet).
    static std::function<void(ef::GameObject* pet, bool isFire)> setHeartReviveByPet;
    // The pet is put next to the revive point (SetPosPet3Revive).
    static std::function<void(ef::GameObject* pet, bool isFire)> setPosPet3Revive;

    // --- the checkpoint store (LevelManager, optional in a level) ---
    // Records `checkpoint`'s position as the character's checkpoint. Default: nothing.
    static std::function<void(bool isFire, ef::GameObject& checkpoint)> setCheckPoint;
    // The character's checkpoint position, or nothing when the level has no checkpoint store
    // (the character then revives at its last safe point). Default: nothing.
    static std::function<std::optional<ef::Vec3>(bool isFire)> checkPointPos;

    // --- haptics (API.Vibrate) ---
    // The failure feedback of a death. Default: the log line "haptic: Failure".
    static std::function<void()> hapticFailure;

    // Puts every link back to its default.
    static void Reset();
};

}  // namespace ef::game
