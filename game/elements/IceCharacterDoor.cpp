/*
 * Supplies the ice settings for the shared door behaviour, with the win check off, and adds the
 * victory anchor to the layout fields.
 */
#include "game/elements/IceCharacterDoor.hpp"

#include "engine/scene/Fields.hpp"

namespace ef::game {

const DoorTraits IceCharacterDoor::kTraits{
    .characterTag = "PlayerIce",
    .isFire = false,
    .openAnimation = "DoorIceOpen",
    .closeAnimation = "DoorIceClose",
    .runsWinCheck = false,
};

void IceCharacterDoor::VisitFields(ef::FieldVisitor& v) {
    CharacterDoor::VisitFields(v);
    v.Field("IceDoor", IceDoor);
}

}  // namespace ef::game
