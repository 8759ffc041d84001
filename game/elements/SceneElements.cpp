/*
 * Answers the level's questions about doors, cage, letters and hazards by looking at the scene on
 * each call, so nothing is cached here. Doors and cage are read partly through their own statics
 * and partly by a search for the type. Hazards come back as a collider paired with the rectangle
 * it can sweep. Without a SceneManager the searches find nothing.
 */
#include "game/elements/SceneElements.hpp"

#include <algorithm>

#include "engine/physics/Collider2D.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/SceneManager.hpp"
#include "game/elements/Cage.hpp"
#include "game/elements/FireCharacterDoor.hpp"
#include "game/elements/IceCharacterDoor.hpp"
#include "game/elements/LetterInGameController.hpp"
#include "game/elements/Saw.hpp"
#include "game/elements/SharedDoor.hpp"
#include "game/elements/SpikeWave.hpp"
#include "game/elements/Torch.hpp"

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

// The shared door and the cage serve either character, while an own door counts for its character
// alone. With just a FireCharacterDoor in the level, GoalOf(true) is present and GoalOf(false) is
// the default LevelGoal.
LevelGoal SceneElements::GoalOf(bool isFire) const {
    const bool ownDoor =
        isFire ? Find<FireCharacterDoor>() != nullptr : Find<IceCharacterDoor>() != nullptr;
    if (ownDoor || Find<SharedDoor>() || Find<Cage>()) return {.present = true, .needsKey = true};
    return {};
}

// Covers the characters' own doors only. In a level whose goal is a shared door or a cage, GoalOf
// reports a goal while this returns nullopt, so a caller must handle that pairing.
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

std::vector<HazardReach> SceneElements::MovingHazards() const {
    std::vector<HazardReach> out;
    ef::SceneManager* sm = ef::SceneManager::Instance();
    if (!sm) return out;
    for (Saw* saw : sm->FindObjectsOfType<Saw>(false)) {
        ef::GameObject* blade = saw->saw.Get();
        const ef::GameObject* low = saw->pos1.Get();
        const ef::GameObject* high = saw->pos2.Get();
        if (!blade || !low || !high) continue;
        // The blade's offsets to the two ends of its track; it may stand beyond either end.
        const ef::Vec3 at = blade->transform().position();
        const ef::Vec3 p1 = low->transform().position();
        const ef::Vec3 p2 = high->transform().position();
        const float toLow = saw->moveY ? p1.y - at.y : p1.x - at.x;
        const float toHigh = saw->moveY ? p2.y - at.y : p2.x - at.x;
        // The zero keeps the blade's present place in the range even when it stands outside the
        // track. At x = 2 on a track from 0 to 6, back is -2 and ahead is 4, so a collider
        // spanning 1.5 to 2.5 grows to span -0.5 to 6.5. At x = 8, back is -8 and ahead is 0.
        const float back = std::min({0.0f, toLow, toHigh});
        const float ahead = std::max({0.0f, toLow, toHigh});
        for (ef::Collider2D* c : blade->GetComponentsInChildren<ef::Collider2D>()) {
            ef::Rect r = c->bounds();
            if (saw->moveY) {
                r.y += back;
                r.height += ahead - back;
            } else {
                r.x += back;
                r.width += ahead - back;
            }
            out.push_back({c, r});
        }
    }
    // A wave's spikes drop out of their sheaths and back: each reaches its drop below where it
    // hangs now.
    for (SpikeWave* wave : sm->FindObjectsOfType<SpikeWave>(false))
        for (const ef::Ref<ef::Animator>& spike : wave->animators)
            if (ef::Animator* a = spike.Get())
                for (ef::Collider2D* c :
                     a->gameObject().GetComponentsInChildren<ef::Collider2D>()) {
                    ef::Rect r = c->bounds();
                    // Lowering y and growing the height by the same amount moves the bottom edge
                    // down and leaves the top where it is.
                    r.y -= SpikeWave::kDrop;
                    r.height += SpikeWave::kDrop;
                    out.push_back({c, r});
                }
    // A torch's flame comes back on: it counts while it is out too.
    for (Torch* torch : sm->FindObjectsOfType<Torch>(false))
        if (const ef::Collider2D* c = torch->bodyCollider.Get()) out.push_back({c, c->bounds()});
    return out;
}

}  // namespace ef::game
