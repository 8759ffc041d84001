#pragma once
// IceCharacterDoor: the ice door. It opens for the ice character (tag "PlayerIce") holding its key,
// plays "DoorIceOpen" / "DoorIceClose" and raises `openIce` while the character stands in it.
// It never runs the win check itself: the fire door's next stay step sees the flag. Shared
// behaviour: CharacterDoor.
#include "game/elements/CharacterDoor.hpp"

namespace ef::game {

class IceCharacterDoor final : public CharacterDoor {
    EF_COMPONENT(IceCharacterDoor)
  public:
    static const DoorTraits kTraits;

    // The ice door created last; read by the characters for their victory position.
    static inline ef::Ref<IceCharacterDoor> Instance;
    // The ice character stands in its door with its key; read by GameManager.CheckWin.
    static inline bool openIce = false;

    ef::Ref<ef::GameObject> IceDoor;  // layout: anchor of the victory position

    IceCharacterDoor() : CharacterDoor(kTraits) {}
    void VisitFields(ef::FieldVisitor& v) override;

  protected:
    void SetFlag(bool raised) override { openIce = raised; }
    void BecomeInstance() override { Instance = this; }
    const ef::Ref<ef::GameObject>& VictoryAnchor() const override { return IceDoor; }
};

}  // namespace ef::game
