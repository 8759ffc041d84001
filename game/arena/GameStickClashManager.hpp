#pragma once
// GameStickClashManager: the arena's rules. A fight is not played by skill: the characters win
// a step when their strength is at least the enemy's (a tie wins); the rest is animation. Each
// arena level has MaxStepOfLevel steps, creeps before the last and a boss at the last. A won
// creep step goes straight on to the next step; a won boss step advances the level and opens
// the reward box; a loss keeps level and step, so the next run retries the same step.
//
// Every value lives in the settings store (GameConfig's "StickClash…" keys); the fields are
// copies reloaded by GetGameLevel / UpdateCharacterInfo / UpdateEnemyInfo. The manager tells
// the fighters and the interface what happened through the event bus. All its waits are on
// scaled game time.
#include <any>
#include <string>

#include "engine/core/Math.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/time/Routine.hpp"
#include "game/core/SceneSingleton.hpp"

namespace ef::ui {
class SkeletonImage;
}

namespace ef::game {

class CharacterStickClashBoyController;
class CharacterStickClashGirlController;
class CreepStickClashController;
class BossStickClashController;
class EnemyStickClashController;

enum class LevelMode : int32_t { NORMAL = 0, BOSS = 1 };

class GameStickClashManager : public SceneSingleton<GameStickClashManager> {
    EF_COMPONENT(GameStickClashManager)
  public:
    static constexpr int MaxStepOfLevel = 5;
    static constexpr int kSkillCount = 12;   // weapon skins "Weapon/S1" … "S12"
    static constexpr float kRunSeconds = 1;  // the characters' run to the enemy
    static constexpr float kNextStepRunSeconds = 1.5f;
    static constexpr float kAttackSoundLead = 0.5f;  // attack sound on, then this, then the clock
    static constexpr float kNextStepDelay = 0.5f;
    static constexpr float kLevelUpSoundDelay = 0.5f;
    static constexpr float kBoxOpenDelay = 1;
    static constexpr int kCreepCoinIcons = 10;
    static constexpr int kBossCoinIcons = 20;
    // Fighters' places from the edges of the view (world units).
    static constexpr float kBoyFromLeft = 2.5f;
    static constexpr float kGirlFromLeft = 2;
    static constexpr float kEnemyFromRight = 2.25f;
    static constexpr const char* kMusic = "BossBG";
    static constexpr const char* kBoxOpen = "open";
    static constexpr const char* kBoxClose = "close";

    LevelMode levelMode = LevelMode::NORMAL;
    int currentGameLevel = 1;
    int currentGameStepOfLevel = 1;
    bool isWin = false;
    bool isLose = false;
    float timePlayAttackEnemy = 1;  // seconds of attack against a creep
    float timePlayAttackBoss = 2;   // seconds of attack against a boss
    float timeCheckWin = 1;
    int characterLevel = 1;
    int characterCurrentExp = 1;
    int characterMaxExpOfLevel = 100;
    int characterStrength = 5;
    int enemyLevel = 1;
    int enemyStrength = 1;
    float screenHeightInUnits = 10;
    float screenWidthInUnits = 17.78f;

    ef::Ref<CharacterStickClashBoyController> characterBoyController;
    ef::Ref<CharacterStickClashGirlController> characterGirlController;
    ef::Ref<CreepStickClashController> enemyController;
    ef::Ref<BossStickClashController> bossController;
    ef::Ref<ef::ui::SkeletonImage> boxSkeleton;
    std::string currentBoxAnimState;

    // The first fight of a run (the interface calls it after its fight button's animation).
    void Fight();
    void Upgrade(int count, bool isLevelUp);
    void CharacterLevelUp(int count);
    void CharacterEarnExp();
    void GetGameLevel();
    void UpdateCharacterInfo();
    void UpdateEnemyInfo();
    void StopAll();
    float GetScreenHeight() const { return screenHeightInUnits; }
    float GetScreenWidth() const { return screenWidthInUnits; }
    void OpenBox();
    void CloseBox();

    // The enemy of the current mode (the boss at the last step, else the creep); may be null.
    EnemyStickClashController* ActiveEnemy() const;
    // Whether a fight is running (from Fight until its outcome).
    bool Fighting() const { return fighting_; }

    // Enemy strength by enemy level during the attack tutorial; the level is clamped to the
    // table, so a stored level past its end reads its last entry instead of past the array.
    static int TutorialEnemyStrength(int enemyLevel);
    // Strength after a won step once the tutorial is over: `rise` added, one less when that
    // lands exactly on the characters' strength.
    static int RaisedEnemyStrength(int strength, int rise, int characterStrength);

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void VisitFields(ef::FieldVisitor& v) override;

  private:
    ef::Routine FightRoutine(float firstWait);
    ef::Routine LevelUpSoundLater();
    ef::Routine OpenBoxRoutine();
    ef::Routine CloseBoxRoutine();
    void CheckWin();
    void NextStep();
    void EnemyLevelUp();
    void EarnCoin();
    void PlaceFighters();
    // The inactive enemy transparent and without its shadow, the active one shown.
    void ApplyLooks();
    void SetBoxAnimation(const std::string& name, bool loop);
    void OnNextStep(const std::any&);
    void OnNextLevel(const std::any&);
    void OnCharacterLevel(const std::any&);

    bool fighting_ = false;
    ef::RoutineHandle fight_;
    ef::RoutineHandle levelUpSound_;
    ef::RoutineHandle box_;
    ef::RoutineHandle next_;
};

// A whole number from `min` to `max` inclusive, from the game's shared generator.
int ArenaRandom(int min, int max);

}  // namespace ef::game
