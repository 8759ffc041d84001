#pragma once
// LevelFlowLinks: what the level flow (GameManager) asks of the parts around it that are built
// on top of it — the level interface (GamePlayCanvasController), the doors and the cage
// (FireCharacterDoor, IceCharacterDoor, SharedDoor, Cage), the letter pick-ups (LetterInGameController) and
// the remote level record. Each is a plain function object with a default that keeps a level
// safe without that part. The owning parts install theirs (once at start-up, or when their
// objects come up; GameManager never resets them); tests install stand-ins and call Reset().
//
// What each owner installs:
//   level interface   setLevelText       -> GamePlayCanvasController::SetLevelText()
//                     spawnLetterSlot    -> GamePlayCanvasController::SpawnLetterSlot(letters)
//                     showRevivePanel    -> GamePlayCanvasController::ShowRevivePanel()
//   doors and cage    doorsOpen          -> (FireCharacterDoor::openFire && IceCharacterDoor::openIce) ||
//                                           SharedDoor::openVa
//                     setCageOpenAnimation -> Cage::SetCageOpenAnimation() of the level's cage
//                     findGoal           -> what the loaded level holds for each character
//                     (and PlayerLinks::doorVictoryPos, which the characters and the door
//                     sequence both use: nothing there means "no door of its own")
//   letter pick-ups   findLetterPickups  -> every letter pick-up of the scene, in search order
//                     setLetter          -> LetterInGameController::SetLetter(info)
// The victory popup needs no link: it is the page "VictoryPage" and reads
// GameManager::Instance()->coinCollectOfLevel when shown.
#include <functional>
#include <vector>

#include "game/level/GameManager.hpp"

namespace ef {
class GameObject;
}

namespace ef::game {

// What a loaded level holds for one character to win with.
struct LevelGoal {
    bool present = false;  // its own door, the shared door or the cage
    bool needsKey = true;  // the goal opens only for the character holding its key
};

struct LevelFlowLinks {
    // --- the level interface -------------------------------------------------------------------
    // Shows the level number. Default: nothing.
    static std::function<void()> setLevelText;
    // Lays out one slot per letter of the word (in word order). Default: nothing.
    static std::function<void(const std::vector<LetterInGameInfo>& letters)> spawnLetterSlot;
    // Shows the revive page after a death with no revive left. Default: the page "RevivePage"
    // of the scene's page manager; a level without that page cannot be revived, so it is given
    // up as the give-up button would (home flags isLose, the home scene).
    static std::function<void()> showRevivePanel;

    // --- the doors and the cage ---------------------------------------------------------------
    // Whether the win condition holds right now. Default: false (no doors, no win).
    static std::function<bool()> doorsOpen;
    // Opens the level's cage (a win that freed a skin not owned yet). Default: nothing.
    static std::function<void()> setCageOpenAnimation;
    // What the level holds for the character. Default: nothing (the level is refused).
    static std::function<LevelGoal(bool isFire)> findGoal;

    // --- the letter pick-ups -------------------------------------------------------------------
    // Every letter pick-up of the scene. Default: none.
    static std::function<std::vector<ef::GameObject*>()> findLetterPickups;
    // Gives a pick-up its letter. Default: nothing.
    static std::function<void(ef::GameObject& pickup, const LetterInGameInfo& info)> setLetter;

    // --- remote configuration ---------------------------------------------------------------
    // The highest level that chains straight into the next one. Default: MergeLevelMax of the
    // services facade's live level record, or the record's initial value without a facade.
    static std::function<int()> mergeLevelMax;

    // Puts every link back to its default.
    static void Reset();
};

}  // namespace ef::game
