/*
 * Gives the shared celebration this fighter's own cheer sound.
 */
#include "game/arena/CharacterStickClashBoyController.hpp"

namespace ef::game {

void CharacterStickClashBoyController::Win() {
    Celebrate(kCheer);
}

}  // namespace ef::game
