/*
 * Adds three component types to whichever registry the caller passes; this must happen before a
 * scene that uses them is loaded.
 */
#include "game/level/LevelAnimationComponents.hpp"

#include "game/level/MixSkinManager.hpp"
#include "game/level/PlayerAnimationController.hpp"
#include "game/level/CharacterPortrait.hpp"

namespace ef::game {

void RegisterLevelAnimationComponents(ef::ComponentRegistry& registry) {
    registry.Register<PlayerAnimationController>();
    registry.Register<MixSkinManager>();
    registry.Register<CharacterPortrait>();
}

}  // namespace ef::game
