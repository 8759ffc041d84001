#include "game/level/LevelManager.hpp"

#include <functional>
#include <optional>

#include "game/level/PlayerLinks.hpp"

namespace ef::game {
namespace {

// Installed as plain functions so that a later install (or a test's Reset) is told apart from
// ours; the link found before ours answers whenever no checkpoint store is live.
std::function<void(bool, ef::GameObject&)> previousSetCheckPoint;
std::function<std::optional<ef::Vec3>(bool)> previousCheckPointPos;

LevelManager* Live() {
    return LevelManager::HasInstance() ? LevelManager::Instance() : nullptr;
}

void LinkSetCheckPoint(bool isFire, ef::GameObject& checkpoint) {
    if (LevelManager* m = Live()) {
        m->SetCheckPoint(isFire, checkpoint);
        return;
    }
    if (previousSetCheckPoint) previousSetCheckPoint(isFire, checkpoint);
}

std::optional<ef::Vec3> LinkCheckPointPos(bool isFire) {
    if (const LevelManager* m = Live()) {
        // Before its first checkpoint a character comes back at its last safe ground, as in a
        // level without a store: the store's "none" point is the world origin, which is
        // usually inside the ground or off the level.
        if (!(isFire ? m->checkPointFire : m->checkPointWater).Get()) return std::nullopt;
        return m->GetCheckPointPos(isFire);
    }
    return previousCheckPointPos ? previousCheckPointPos(isFire) : std::nullopt;
}

template <typename Sig>
bool Holds(const std::function<Sig>& link, Sig* fn) {
    Sig* const* target = link.template target<Sig*>();
    return target && *target == fn;
}

}  // namespace

void LevelManager::Awake() {
    if (!CheckInstance()) return;
    if (!Holds(PlayerLinks::setCheckPoint, &LinkSetCheckPoint)) {
        previousSetCheckPoint = PlayerLinks::setCheckPoint;
        PlayerLinks::setCheckPoint = &LinkSetCheckPoint;
    }
    if (!Holds(PlayerLinks::checkPointPos, &LinkCheckPointPos)) {
        previousCheckPointPos = PlayerLinks::checkPointPos;
        PlayerLinks::checkPointPos = &LinkCheckPointPos;
    }
}

void LevelManager::OnDestroy() {
    if (HasInstance() && Instance() != this) return;  // the next level's store answers already
    if (Holds(PlayerLinks::setCheckPoint, &LinkSetCheckPoint))
        PlayerLinks::setCheckPoint = previousSetCheckPoint;
    if (Holds(PlayerLinks::checkPointPos, &LinkCheckPointPos))
        PlayerLinks::checkPointPos = previousCheckPointPos;
    previousSetCheckPoint = nullptr;
    previousCheckPointPos = nullptr;
}

void LevelManager::SetCheckPoint(bool isFire, ef::GameObject& trans) {
    (isFire ? checkPointFire : checkPointWater) = &trans;
}

ef::Vec3 LevelManager::GetCheckPointPos(bool isFire) const {
    const ef::GameObject* c = (isFire ? checkPointFire : checkPointWater).Get();
    return c ? c->transform().position() : ef::Vec3{};
}

}  // namespace ef::game
