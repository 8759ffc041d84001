#pragma once
// Registers the game's scenes in the engine's build list (see game/core/SceneIndex.hpp).
#include "game/core/SceneIndex.hpp"

namespace ef {
class SceneManager;
}

namespace ef::game {

// Registers every scene, makes the home scene the fallback of a failed load and logs each
// load ("Loaded scene 2 (Level1)").
void RegisterGameScenes(ef::SceneManager& scenes);

// The level the home scene's play button starts: the first one not won yet ("LevelUnlocked" +
// 1); above kLevelCount every level is won and the button starts nothing.
int HomePlaceholderLevel();

}  // namespace ef::game
