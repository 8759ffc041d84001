#pragma once
// LevelManager: the checkpoint store of a level (optional; a level without one revives each
// character at its last safe ground). The characters record the checkpoint triggers they enter
// ("CheckPointFire", "CheckPointWater", "CheckPointGeneralUse"); a revive puts the character at
// its own last checkpoint, or at the world origin when it has reached none yet.
//
// The characters record their checkpoints in the live store and ask it where they come back
// (PlayerController::RevivePoint, which the interface's revive effects use too).
#include "engine/core/Math.hpp"
#include "engine/scene/GameObject.hpp"
#include "game/core/SceneSingleton.hpp"

namespace ef::game {

class LevelManager final : public SceneSingleton<LevelManager> {
    EF_COMPONENT(LevelManager)
  public:
    ef::Ref<ef::GameObject> checkPointFire;   // the fire character's last checkpoint
    ef::Ref<ef::GameObject> checkPointWater;  // the ice character's last checkpoint

    // Records `trans` as that character's checkpoint (replacing the previous one).
    void SetCheckPoint(bool isFire, ef::GameObject& trans);
    // That character's checkpoint position; the origin when it has none.
    ef::Vec3 GetCheckPointPos(bool isFire) const;
    // Whether that character has reached a checkpoint yet.
    bool HasCheckPoint(bool isFire) const;
};

}  // namespace ef::game
