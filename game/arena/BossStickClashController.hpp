#pragma once
// BossStickClashController: the enemy of step 5. It leaps at the characters (one jump of
// height 2 in 0.5 s, after 0.5 s of crouching) and loops "attack_1" … "attack_3"; a new boss
// step dresses it in one of the boss skins "boss1" … "boss7".
#include "engine/time/Routine.hpp"
#include "game/arena/EnemyStickClashController.hpp"

namespace ef::game {

class BossStickClashController final : public EnemyStickClashController {
    EF_COMPONENT(BossStickClashController)
  public:
    static constexpr float kJumpDelay = 0.5f;
    static constexpr float kJumpSeconds = 0.5f;
    static constexpr float kJumpHeight = 2;  // world units
    static constexpr int kSkinCount = 7;     // "boss1" … "boss7"

    void Fight() override;
    void DelayFightNextStep() override;
    void EnemyAttackAnim() override;
    void RandomSkinID() override;

  private:
    ef::Routine JumpAtCharacters();
    ef::RoutineHandle jump_;
};

}  // namespace ef::game
