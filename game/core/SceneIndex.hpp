#pragma once
// The game's build list: 0 the splash, 1 "Home", N + 1 level N ("Level1" .. "Level150"), and
// the arena "StickClashModeScene" by name only. Kept here, below every subsystem, so that the
// scene list (game/GameScenes) and the code that loads scenes by index share one set of numbers.
namespace ef::game {

inline constexpr int kSplashSceneIndex = 0;
inline constexpr int kHomeSceneIndex = 1;
inline constexpr int kLevelCount = 150;
inline constexpr const char* kArenaSceneName = "StickClashModeScene";

// The build-list index of level N (1-based).
constexpr int LevelSceneIndex(int level) {
    return level + 1;
}

}  // namespace ef::game
