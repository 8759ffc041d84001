#pragma once
// SceneElements: the elements' answer to the level's LevelElements, found in the loaded scenes
// and never created:
//   DoorsOpen        (FireCharacterDoor::openFire && IceCharacterDoor::openIce) ||
//                    SharedDoor::openVa
//   OpenCage         Cage::SetCageOpenAnimation of the level's cage
//   GoalOf           the character's own door, the shared door or the cage, each opened only
//                    with the character's key
//   DoorVictoryPos   GetVictoryPos of the character's door Instance (the door made last)
//   LetterPickups    every LetterInGameController; SetLetter its SetLetter
//   MovingHazards    each active Saw's blade colliders, stretched along the track from pos1 to
//                    pos2
#include "game/level/LevelElements.hpp"

namespace ef::game {

class SceneElements final : public LevelElements {
  public:
    bool DoorsOpen() const override;
    void OpenCage() override;
    LevelGoal GoalOf(bool isFire) const override;
    std::optional<ef::Vec3> DoorVictoryPos(bool isFire) const override;
    std::vector<ef::GameObject*> LetterPickups() const override;
    void SetLetter(ef::GameObject& pickup, const LetterInGameInfo& info) override;
    std::vector<HazardReach> MovingHazards() const override;
};

}  // namespace ef::game
