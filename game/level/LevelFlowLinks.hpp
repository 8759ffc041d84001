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
// The victory popup needs no link: it is the page "VictoryPage" and reads
// GameManager::Instance()->coinCollectOfLevel when shown.
#include <functional>
#include <vector>

#include "game/level/GameManager.hpp"

namespace ef {
class GameObject;
}

namespace ef::game {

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

    // --- remote configuration ---------------------------------------------------------------
    // The highest level that chains straight into the next one. Default: MergeLevelMax of the
    // services facade's live level record, or the record's initial value without a facade.
    static std::function<int()> mergeLevelMax;

    // Puts every link back to its default.
    static void Reset();
};

}  // namespace ef::game
