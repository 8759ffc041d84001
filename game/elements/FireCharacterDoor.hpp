#pragma once
// FireCharacterDoor: the fire door. It opens for the fire character (tag "Player") holding its key,
// plays "doorFire" / "doorFireClose", raises `openFire` while the character stands in it and runs
// the level's win check on every such physics step and when the character leaves. Shared behaviour:
// CharacterDoor.
#include "game/elements/CharacterDoor.hpp"

namespace ef::game {

class FireCharacterDoor final : public CharacterDoor {
    EF_COMPONENT(FireCharacterDoor)
  public:
    static const DoorTraits kTraits;

    // The fire door created last; read by the characters for their victory position.
    static inline ef::Ref<FireCharacterDoor> Instance;
    // The fire character stands in its door with its key; read by GameManager.CheckWin.
    static inline bool openFire = false;

    ef::Ref<ef::GameObject> FireDoor;  // layout: anchor of the victory position

    FireCharacterDoor() : CharacterDoor(kTraits) {}
    void VisitFields(ef::FieldVisitor& v) override;

  protected:
    void SetFlag(bool raised) override { openFire = raised; }
    void BecomeInstance() override { Instance = this; }
    const ef::Ref<ef::GameObject>& VictoryAnchor() const override { return FireDoor; }
};

}  // namespace ef::game
