/*
 * Makes the door, key and cage classes known to the given registry, then connects the goals to the
 * level flow.
 */
#include "game/elements/ElementComponents.hpp"

#include "game/elements/Cage.hpp"
#include "game/elements/DoorController.hpp"
#include "game/elements/GoalLinks.hpp"
#include "game/elements/KeyFItem.hpp"
#include "game/elements/KeyIItem.hpp"
#include "game/elements/OpenDoor.hpp"
#include "game/elements/openDoorIce.hpp"
#include "game/elements/openDoorVa.hpp"

namespace ef::game {

void RegisterElementComponents(ef::ComponentRegistry& registry) {
    registry.Register<OpenDoor>();
    registry.Register<openDoorIce>();
    registry.Register<openDoorVa>();
    registry.Register<KeyFItem>();
    registry.Register<KeyIItem>();
    registry.Register<Cage>();
    registry.Register<DoorController>();
    // Unlike the registrations, this does not depend on the registry passed in: it sets static
    // links shared by the whole program.
    GoalLinks::Install();
}

}  // namespace ef::game
