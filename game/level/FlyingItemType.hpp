#pragma once
// FlyingItemType: what a reward flying into the top bar is, and its crediting.
#include <cstdint>

namespace ef::game {

enum class FlyingItemType : int32_t { Heart = 0, Coin = 1, Magnet = 2 };

// Credits `count` of `type` ("Gold", "Heart" or "MagnetTime") and posts UpdateCoin (coins,
// hearts) or UpdateMagnetTime, as the top bar's fly-in does when its copies land. No scene of
// the game has that fly-in yet, so the amount is credited at once.
void CreditFlyingItems(FlyingItemType type, int count);

}  // namespace ef::game
