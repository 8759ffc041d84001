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

}  // namespace ef::game
