/*
 * Answers the level flow's questions about goals by filling its function hooks with the local
 * functions here. Door states and victory positions come from static members, while the goal
 * search looks through the scene on each call.
 */
#include "game/elements/GoalLinks.hpp"

#include <optional>

#include "engine/scene/SceneManager.hpp"
#include "game/elements/Cage.hpp"
#include "game/elements/FireCharacterDoor.hpp"
#include "game/elements/IceCharacterDoor.hpp"
#include "game/elements/SharedDoor.hpp"
#include "game/level/LevelFlowLinks.hpp"
#include "game/level/PlayerLinks.hpp"

namespace ef::game {
namespace {

template <typename T>
T* Find() {
    ef::SceneManager* sm = ef::SceneManager::Instance();
    return sm ? sm->FindObjectOfType<T>(true) : nullptr;
}

bool DoorsOpen() {
    // The two character doors count only together, the shared door alone: openFire without openIce
    // gives false unless openVa is set.
    return (FireCharacterDoor::openFire && IceCharacterDoor::openIce) || SharedDoor::openVa;
}

void OpenCage() {
    // The scene is searched only if no cage instance exists; with no cage at all, nothing happens.
    if (Cage* cage = Cage::HasInstance() ? Cage::Instance() : Find<Cage>())
        cage->SetCageOpenAnimation();
}

LevelGoal FindGoal(bool isFire) {
    const bool ownDoor = isFire ? Find<FireCharacterDoor>() != nullptr : Find<IceCharacterDoor>() != nullptr;
    // A shared door or a cage is a goal for both characters, whichever one is asked about.
    if (ownDoor || Find<SharedDoor>() || Find<Cage>()) return {.present = true, .needsKey = true};
    return {};
}

std::optional<ef::Vec3> DoorVictoryPos(bool isFire) {
    // The cast gives both branches a common type, as the two door classes are related only through
    // CharacterDoor.
    const CharacterDoor* door = isFire ? static_cast<const CharacterDoor*>(FireCharacterDoor::Instance.Get())
                                       : IceCharacterDoor::Instance.Get();
    if (!door) return std::nullopt;
    return door->GetVictoryPos();
}

}  // namespace

void GoalLinks::Install() {
    LevelFlowLinks::doorsOpen = DoorsOpen;
    LevelFlowLinks::setCageOpenAnimation = OpenCage;
    LevelFlowLinks::findGoal = FindGoal;
    PlayerLinks::doorVictoryPos = DoorVictoryPos;
}

}  // namespace ef::game
