#pragma once
// GoalLinks: the doors' and the cage's side of the level flow's seams. Install() points
//   LevelFlowLinks::doorsOpen            -> (FireCharacterDoor::openFire && IceCharacterDoor::openIce) ||
//                                           SharedDoor::openVa
//   LevelFlowLinks::setCageOpenAnimation -> Cage::SetCageOpenAnimation() of the level's cage
//   LevelFlowLinks::findGoal             -> the character's own door, the shared door or the
//                                           cage, each opened only with the character's key
//   PlayerLinks::doorVictoryPos          -> GetVictoryPos() of the character's door Instance
// The application calls it at start-up; every door and cage also calls it when it is created,
// so a level scene always answers for its goals. Installing again changes nothing.
namespace ef::game {

struct GoalLinks {
    static void Install();
};

}  // namespace ef::game
