#pragma once
// Registers the pick-ups and the pools with the scene-file loader (and so with the Tiled level
// builder, which places them by class name): CoinItem, HeartInGame, MagnetItem, SkinInGame,
// LetterInGameController, HintOfItem, LiquidPool. Also gives the level flow its way to the
// letter pick-ups (PickupLinks::InstallLevelFlowLinks). Call once at start-up.
//
// Their prefabs live in content/prefabs/elements (Coin, Heart, HeartAds, Magnet, MagnetAds,
// SkinTry, Letter, Hint, Water, Fire, Poison, Box, Checkpoint, CheckpointFire, CheckpointWater):
// a level builder finds them by class when its prefab folders include kPickupPrefabFolder.
#include "engine/scene/ComponentRegistry.hpp"

namespace ef::game {

inline constexpr const char* kPickupPrefabFolder = "elements";

void RegisterPickupComponents(ef::ComponentRegistry& registry = ef::ComponentRegistry::Global());

}  // namespace ef::game
