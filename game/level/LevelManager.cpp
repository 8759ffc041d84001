/*
 * Keeps one checkpoint reference per character, the latest replacing the one before.
 * GetCheckPointPos gives the origin when there is none, so ask HasCheckPoint to tell the cases
 * apart.
 */
#include "game/level/LevelManager.hpp"

namespace ef::game {

void LevelManager::SetCheckPoint(bool isFire, ef::GameObject& trans) {
    (isFire ? checkPointFire : checkPointWater) = &trans;
}

ef::Vec3 LevelManager::GetCheckPointPos(bool isFire) const {
    const ef::GameObject* c = (isFire ? checkPointFire : checkPointWater).Get();
    return c ? c->transform().position() : ef::Vec3{};
}

bool LevelManager::HasCheckPoint(bool isFire) const {
    return (isFire ? checkPointFire : checkPointWater).Get() != nullptr;
}

}  // namespace ef::game
