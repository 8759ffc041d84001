/*
 * Plays the shared victory pose with this fighter's own cheer sound.
 */
#include "game/arena/CharacterStickClashGirlController.hpp"

namespace ef::game {

void CharacterStickClashGirlController::Win() {
    Celebrate(kCheer);
}

}  // namespace ef::game
