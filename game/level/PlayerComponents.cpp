/*
 * Hands three component types to the scene loader's registry, so that scene files naming them can
 * be loaded.
 */
#include "game/level/PlayerComponents.hpp"

#include "game/level/FireController.hpp"
#include "game/level/IceController.hpp"
#include "game/level/BoxDetector.hpp"

namespace ef::game {

void RegisterPlayerComponents(ef::ComponentRegistry& registry) {
    registry.Register<FireController>();
    registry.Register<IceController>();
    registry.Register<BoxDetector>();
}

}  // namespace ef::game
