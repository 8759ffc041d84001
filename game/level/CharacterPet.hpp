#pragma once
// CharacterPet: what a level character asks of the pet that follows it (the following pet,
// PetsMove, implements it next to its Component base). The character moves, scales and shows
// the pet's object itself; these calls are the pet's own state.
namespace ef::game {

class CharacterPet {
  public:
    // true: drawn behind the door ("Default", order -7); false: in front ("Ground", order 18).
    virtual void SetLayerMoveDoor(bool toLower) = 0;
    // Goes right onto its anchor (the owner reached its door).
    virtual void SetPetMoveDoor() = 0;
    // Pauses its decisions for a moment while the owner comes back to life.
    virtual void StartRevivePlayer() = 0;
    // Follows the owner (canMove).
    virtual void SetPetMove(bool value) = 0;
    // Wanders around the owner (movePosRandom).
    virtual void SetPetMoveRandom(bool value) = 0;
    // The owner is entering its door: the pet stops deciding (isGoDoor).
    virtual void SetGoDoor(bool value) = 0;

  protected:
    ~CharacterPet() = default;
};

}  // namespace ef::game
