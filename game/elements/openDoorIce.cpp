/*
 * Gives CharacterDoor the ice door's tag, animations and win-check setting, and adds the victory
 * anchor to the fields the base visits.
 */
#include "game/elements/openDoorIce.hpp"

#include "engine/scene/Fields.hpp"

namespace ef::game {

const DoorTraits openDoorIce::kTraits{
    .characterTag = "PlayerIce",
    .isFire = false,
    .openAnimation = "DoorIceOpen",
    .closeAnimation = "DoorIceClose",
    .runsWinCheck = false,
};

void openDoorIce::VisitFields(ef::FieldVisitor& v) {
    CharacterDoor::VisitFields(v);
    v.Field("IceDoor", IceDoor);
}

}  // namespace ef::game
