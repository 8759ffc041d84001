#pragma once
// The game's build list: 0 the splash, 1 "Home", N + 1 level N ("Level1" .. "Level150"), and
// the arena "StickClashModeScene" by name only.
namespace ef {
class SceneManager;
}

namespace ef::game {

inline constexpr int kSplashSceneIndex = 0;
inline constexpr int kHomeSceneIndex = 1;
inline constexpr int kLevelCount = 150;
inline constexpr const char* kArenaSceneName = "StickClashModeScene";

// Registers every scene, makes the home scene the fallback of a failed load and logs each
// load ("Loaded scene 2 (Level1)").
void RegisterGameScenes(ef::SceneManager& scenes);

}  // namespace ef::game
