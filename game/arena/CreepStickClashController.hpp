#pragma once
// CreepStickClashController: the enemy of steps 1 to 4. It runs at the characters and loops
// "attack" / "attack_2"; a new step dresses it in one of the creep skins "C0" … "C3".
#include "game/arena/EnemyStickClashController.hpp"

namespace ef::game {

class CreepStickClashController final : public EnemyStickClashController {
    EF_COMPONENT(CreepStickClashController)
  public:
    static constexpr float kRunSeconds = 1;
    static constexpr int kSkinCount = 4;  // "C0" … "C3"

    void Fight() override;
    void DelayFightNextStep() override;
    void EnemyAttackAnim() override;
    void RandomSkinID() override;
};

}  // namespace ef::game
