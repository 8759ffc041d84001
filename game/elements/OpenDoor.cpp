/*
 * Configures the shared door behaviour for the fire character and adds the victory anchor to its
 * layout fields.
 */
#include "game/elements/OpenDoor.hpp"

#include "engine/scene/Fields.hpp"

namespace ef::game {

const DoorTraits OpenDoor::kTraits{
    .characterTag = "Player",
    .isFire = true,
    .openAnimation = "doorFire",
    .closeAnimation = "doorFireClose",
    .runsWinCheck = true,
};

void OpenDoor::VisitFields(ef::FieldVisitor& v) {
    // Keeps the shared door's own fields visited.
    CharacterDoor::VisitFields(v);
    v.Field("FireDoor", FireDoor);
}

}  // namespace ef::game
