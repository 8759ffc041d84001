#pragma once
// CharacterStickClashController: one of the two character fighters (the boy and the girl share
// it; each says its own victory cheer). Presentation only: it runs at the enemy and loops
// sword attacks when a fight starts, and reacts to the outcome the rules post on the bus.
#include <any>
#include <string>

#include "engine/core/Math.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/time/Routine.hpp"

namespace ef {
class ParticleSystem;
}

namespace ef::game {

class CharacterStickClashAnimationController;
class EnemyStickClashController;

enum class CharacterStickClashName : int32_t { Boy = 0, Girl = 1 };

struct CharacterStickClashStats {
    int level = 1;
    int strength = 0;
    CharacterStickClashName characterName = CharacterStickClashName::Boy;
};

class CharacterStickClashController : public ef::Component {
  public:
    static constexpr float kRunSeconds = 1;
    static constexpr float kDelayFightSeconds = 1.5f;

    ef::Vec2 startPos;
    ef::Vec2 startScale{1, 1};
    CharacterStickClashStats characterStat;
    ef::Ref<CharacterStickClashAnimationController> characterAnimationController;
    ef::Ref<EnemyStickClashController> enemyTarget;
    float posMoveXAttack = -0.5f;  // world x the character runs to
    ef::Ref<ef::ParticleSystem> upgradeVFX;

    void Init();
    void Fight();
    void DelayFight();
    void PlayAttackAnim();
    void WinStep();
    virtual void Win();
    void Lose();
    void ResetOriginal();
    void UpgradeVFX();
    EnemyStickClashController* GetEnemyTarget() const;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void VisitFields(ef::FieldVisitor& v) override;

  protected:
    // The victory pose and cheer; `cheer` is the sound.
    void Celebrate(const char* cheer);

  private:
    ef::Routine DelayFightRoutine();
    void OnWinStep(const std::any&);
    void OnWinLevel(const std::any&);
    void OnLose(const std::any&);
    void OnReset(const std::any&);
    ef::RoutineHandle delay_;
};

}  // namespace ef::game
