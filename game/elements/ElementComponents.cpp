/*
 * Hands each element type to the given registry, one Register call per type, and then installs the
 * goal links.
 */
#include "game/elements/ElementComponents.hpp"

#include "game/elements/Cage.hpp"
#include "game/elements/DoorController.hpp"
#include "game/elements/GoalLinks.hpp"
#include "game/elements/FireCharacterKey.hpp"
#include "game/elements/IceCharacterKey.hpp"
#include "game/elements/FireCharacterDoor.hpp"
#include "game/elements/IceCharacterDoor.hpp"
#include "game/elements/SharedDoor.hpp"

namespace ef::game {

void RegisterElementComponents(ef::ComponentRegistry& registry) {
    registry.Register<FireCharacterDoor>();
    registry.Register<IceCharacterDoor>();
    registry.Register<SharedDoor>();
    registry.Register<FireCharacterKey>();
    registry.Register<IceCharacterKey>();
    registry.Register<Cage>();
    registry.Register<DoorController>();
    // Takes no registry, so the goal links are installed the same way whichever registry the
    // caller passes in.
    GoalLinks::Install();
}

}  // namespace ef::game
