/*
 * Registers each pick-up type with the given registry, then connects the level flow to the letter
 * pick-ups, so one call prepares both.
 */
#include "game/elements/PickupComponents.hpp"

#include "game/elements/CoinItem.hpp"
#include "game/elements/HeartInGame.hpp"
#include "game/elements/HintOfItem.hpp"
#include "game/elements/LetterInGameController.hpp"
#include "game/elements/LiquidPool.hpp"
#include "game/elements/MagnetItem.hpp"
#include "game/elements/PickupLinks.hpp"
#include "game/elements/SkinInGame.hpp"

namespace ef::game {

void RegisterPickupComponents(ef::ComponentRegistry& registry) {
    registry.Register<CoinItem>();
    registry.Register<HeartInGame>();
    registry.Register<MagnetItem>();
    registry.Register<SkinInGame>();
    registry.Register<LetterInGameController>();
    registry.Register<HintOfItem>();
    registry.Register<LiquidPool>();
    // This takes no registry, so it acts the same whichever registry the caller passed in.
    PickupLinks::InstallLevelFlowLinks();
}

}  // namespace ef::game
