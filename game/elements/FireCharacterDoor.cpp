/*
 * Supplies the fire settings for the shared door behaviour and adds the victory anchor to the
 * layout fields of the base class.
 */
#include "game/elements/FireCharacterDoor.hpp"

#include "engine/scene/Fields.hpp"

namespace ef::game {

const DoorTraits FireCharacterDoor::kTraits{
    .characterTag = "Player",
    .isFire = true,
    .openAnimation = "doorFire",
    .closeAnimation = "doorFireClose",
    .runsWinCheck = true,
};

void FireCharacterDoor::VisitFields(ef::FieldVisitor& v) {
    CharacterDoor::VisitFields(v);
    v.Field("FireDoor", FireDoor);
}

}  // namespace ef::game
