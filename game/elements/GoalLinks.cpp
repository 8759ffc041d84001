/*
 * Answers the level flow's questions about doors and cage through four functions that Install
 * stores in static links. The answers are worked out at each call from the goals' static state or
 * a scene search, so nothing is cached here.
 */
#include "game/elements/GoalLinks.hpp"

#include <optional>

#include "engine/scene/SceneManager.hpp"
#include "game/elements/Cage.hpp"
#include "game/elements/OpenDoor.hpp"
#include "game/elements/openDoorIce.hpp"
#include "game/elements/openDoorVa.hpp"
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
    // With only openFire set the result is false; adding openIce makes it true, and openVa alone
    // is enough.
    return (OpenDoor::openFire && openDoorIce::openIce) || openDoorVa::openVa;
}

void OpenCage() {
    if (Cage* cage = Cage::HasInstance() ? Cage::Instance() : Find<Cage>())
        cage->SetCageOpenAnimation();
}

LevelGoal FindGoal(bool isFire) {
    const bool ownDoor = isFire ? Find<OpenDoor>() != nullptr : Find<openDoorIce>() != nullptr;
    // The shared door and the cage count for both characters; isFire only decides which own door
    // is looked for.
    if (ownDoor || Find<openDoorVa>() || Find<Cage>()) return {.present = true, .needsKey = true};
    return {};
}

std::optional<ef::Vec3> DoorVictoryPos(bool isFire) {
    // The cast gives both branches the common base type that the conditional expression needs.
    const CharacterDoor* door = isFire ? static_cast<const CharacterDoor*>(OpenDoor::Instance.Get())
                                       : openDoorIce::Instance.Get();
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
