#include "game/elements/SceneElements.hpp"

#include "engine/scene/GameObject.hpp"
#include "engine/scene/SceneManager.hpp"
#include "game/elements/Cage.hpp"
#include "game/elements/FireCharacterDoor.hpp"
#include "game/elements/IceCharacterDoor.hpp"
#include "game/elements/LetterInGameController.hpp"
#include "game/elements/SharedDoor.hpp"

namespace ef::game {
namespace {

template <typename T>
T* Find() {
    ef::SceneManager* sm = ef::SceneManager::Instance();
    return sm ? sm->FindObjectOfType<T>(true) : nullptr;
}

}  // namespace

bool SceneElements::DoorsOpen() const {
    return (FireCharacterDoor::openFire && IceCharacterDoor::openIce) || SharedDoor::openVa;
}

void SceneElements::OpenCage() {
    if (Cage* cage = Cage::Existing()) cage->SetCageOpenAnimation();
}

LevelGoal SceneElements::GoalOf(bool isFire) const {
    const bool ownDoor =
        isFire ? Find<FireCharacterDoor>() != nullptr : Find<IceCharacterDoor>() != nullptr;
    if (ownDoor || Find<SharedDoor>() || Find<Cage>()) return {.present = true, .needsKey = true};
    return {};
}

std::optional<ef::Vec3> SceneElements::DoorVictoryPos(bool isFire) const {
    const CharacterDoor* door =
        isFire ? static_cast<const CharacterDoor*>(FireCharacterDoor::Instance.Get())
               : IceCharacterDoor::Instance.Get();
    if (!door) return std::nullopt;
    return door->GetVictoryPos();
}

std::vector<ef::GameObject*> SceneElements::LetterPickups() const {
    std::vector<ef::GameObject*> out;
    ef::SceneManager* sm = ef::SceneManager::Instance();
    if (!sm) return out;
    for (LetterInGameController* letter : sm->FindObjectsOfType<LetterInGameController>(true))
        out.push_back(&letter->gameObject());
    return out;
}

void SceneElements::SetLetter(ef::GameObject& pickup, const LetterInGameInfo& info) {
    if (auto* letter = pickup.GetComponent<LetterInGameController>()) letter->SetLetter(info);
}

}  // namespace ef::game
