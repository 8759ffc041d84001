/*
 * Runs the arena's rules: it decides who wins, stores progress in GameConfig and tells the
 * fighters and UI through bus events. Fight starts the fighters and a timed routine that ends in
 * CheckWin. A loss ends the run, a won step schedules NextStep, which starts the following fight
 * by itself, and a beaten boss ends the level and opens the box. The strength, level and
 * experience fields are copies of stored values, so they are read again after changes.
 * GetGameLevel sets levelMode, which selects the enemy, and must run before anything that depends
 * on it.
 */
#include "game/arena/GameStickClashManager.hpp"

#include <fmt/format.h>

#include <algorithm>

#include "engine/render/Camera.hpp"
#include "engine/scene/Fields.hpp"
#include "engine/skeleton/SkeletonImage.hpp"
#include "game/arena/ArenaRewardFlyIn.hpp"
#include "game/arena/BossStickClashController.hpp"
#include "game/arena/CharacterStickClashBoyController.hpp"
#include "game/arena/CharacterStickClashGirlController.hpp"
#include "game/arena/CreepStickClashController.hpp"
#include "game/arena/StickClashUIManager.hpp"
#include "game/audio/StickClashAudioManager.hpp"
#include "game/core/APIExtension.hpp"
#include "game/core/CoreServices.hpp"
#include "game/core/EventDispatcherExtension.hpp"
#include "game/core/GameConfig.hpp"
#include "game/services/API.hpp"
#include "game/services/AnalyticsService.hpp"

namespace ef::game {

namespace {

constexpr int kEnemyExp = 100;                       // EnemyEXPDefaultValue
constexpr int kExpPerLevel = 100;                    // CharacterExpMaxDefaultValue, times the level
constexpr int kEnemyRiseMin = 2, kEnemyRiseMax = 8;  // EnemyStrengthIncreaseLevelValue
constexpr int kUpgradeMin = 10, kUpgradeMax = 20;    // CharacterStrengthIncreaseLevelValue

template <size_t N>
int Pick(const std::array<int, N>& values) {
    // RandomBelow(N) gives an index from 0 to N - 1, so the array must not be empty.
    return values[size_t(APIExtension::RandomBelow(int(N)))];
}

}  // namespace

int ArenaRandom(int min, int max) {
    // Both ends are included: for 2 and 8 it adds 0 to 6 to 2. min must not exceed max.
    return min + APIExtension::RandomBelow(max - min + 1);
}

int GameStickClashManager::TutorialEnemyStrength(int level) {
    const auto& table = GameConfig::dameEnemyGameLv1;
    // Level 1 reads entry 0. Levels beyond the table keep using its last entry, and levels below 1
    // use the first.
    const int i = std::clamp(level - 1, 0, int(table.size()) - 1);
    return table[size_t(i)];
}

int GameStickClashManager::RaisedEnemyStrength(int strength, int rise, int characters) {
    const int raised = strength + rise;
    // Avoids equal numbers on the two sides: 40 raised by 5 against characters at 45 becomes 44,
    // while against 50 it stays 45.
    return raised == characters ? raised - 1 : raised;
}

// --- start and listeners
// ------------------------------------------------------------------------------

void GameStickClashManager::Start() {
    CoreServices::Get().PlayMusic(kMusic);
    GameConfig::SetSelectedSkill(ArenaRandom(1, kSkillCount));
    if (ef::Camera* cam = ef::Camera::main()) {
        // orthographicSize is half the visible height, so a size of 5 with an aspect of 0.5 gives
        // a view 10 units high and 5 wide.
        screenHeightInUnits = 2 * cam->orthographicSize;
        screenWidthInUnits = screenHeightInUnits * cam->aspect();
    }
    // Uses the screen width computed just above.
    PlaceFighters();
    // Has to come before ApplyLooks, which shows the creep or the boss according to levelMode.
    GetGameLevel();
    ApplyLooks();
    UpdateCharacterInfo();
    UpdateEnemyInfo();
    CloseBox();
}

void GameStickClashManager::OnEnable() {
    RegisterListener(this, EventID::UpdateStickClashModeCharacterLevel,
                     MakeListener(this, &GameStickClashManager::OnCharacterLevel));
    RegisterListener(this, EventID::StickClashModeNextStep,
                     MakeListener(this, &GameStickClashManager::OnNextStep));
    RegisterListener(this, EventID::StickClashModeNextLevel,
                     MakeListener(this, &GameStickClashManager::OnNextLevel));
    // A loss leaves the stored step and level alone, so a replay only needs the values read again,
    // just as for a next step.
    RegisterListener(this, EventID::StickClashModeReplayLevel,
                     MakeListener(this, &GameStickClashManager::OnNextStep));
}

void GameStickClashManager::OnDisable() {
    RemoveListener(this, EventID::UpdateStickClashModeCharacterLevel,
                   MakeListener(this, &GameStickClashManager::OnCharacterLevel));
    RemoveListener(this, EventID::StickClashModeNextStep,
                   MakeListener(this, &GameStickClashManager::OnNextStep));
    RemoveListener(this, EventID::StickClashModeNextLevel,
                   MakeListener(this, &GameStickClashManager::OnNextLevel));
    RemoveListener(this, EventID::StickClashModeReplayLevel,
                   MakeListener(this, &GameStickClashManager::OnNextStep));
}

void GameStickClashManager::OnCharacterLevel(const std::any&) {
    UpdateCharacterInfo();
}

void GameStickClashManager::OnNextStep(const std::any&) {
    GetGameLevel();
    UpdateCharacterInfo();
    UpdateEnemyInfo();
}

void GameStickClashManager::OnNextLevel(const std::any& param) {
    OnNextStep(param);
    // Puts away the box that CheckWin opened when the boss fell.
    CloseBox();
}

void GameStickClashManager::PlaceFighters() {
    // Treats x = 0 as the middle of the screen: a width of 10 gives edges at -5 and 5. Only x is
    // changed below, so height and depth stay as set in the scene.
    const float left = -screenWidthInUnits / 2, right = screenWidthInUnits / 2;
    auto place = [](ef::Component* c, float x) {
        if (!c) return;
        ef::Transform& t = c->transform();
        const ef::Vec3 p = t.position();
        t.SetPosition({x, p.y, p.z});
    };
    place(characterBoyController.Get(), left + kBoyFromLeft);
    place(characterGirlController.Get(), left + kGirlFromLeft);
    place(enemyController.Get(), right - kEnemyFromRight);
    // Creep and boss share one spot; ApplyLooks makes sure only one of them is visible at the
    // start.
    place(bossController.Get(), right - kEnemyFromRight);
}

void GameStickClashManager::GetGameLevel() {
    currentGameLevel = GameConfig::StickClashCurrentLevel();
    currentGameStepOfLevel = GameConfig::StickClashCurrentStepOfLevel();
    if (currentGameStepOfLevel < MaxStepOfLevel) {
        levelMode = LevelMode::NORMAL;
    } else {
        levelMode = LevelMode::BOSS;
        // Reaching a boss ends the tutorial: from here on EnemyLevelUp raises strength at random
        // instead of reading the table.
        GameConfig::SetTutorialAttack(true);
    }
    const bool boss = levelMode == LevelMode::BOSS;
    // The two flags are always opposite, so a bus event is answered by one enemy and ignored by
    // the other.
    if (CreepStickClashController* creep = enemyController.Get()) creep->SetActive(!boss);
    if (BossStickClashController* b = bossController.Get()) b->SetActive(boss);
}

void GameStickClashManager::ApplyLooks() {
    const bool boss = levelMode == LevelMode::BOSS;
    if (CreepStickClashController* creep = enemyController.Get()) {
        // Both enemies stay in the scene; the unused one is hidden through alpha and shadow, at
        // once and without a fade.
        creep->SetAlphaValue(boss ? 0 : 1);
        creep->ActiveShadow(!boss);
    }
    if (BossStickClashController* b = bossController.Get()) {
        b->SetAlphaValue(boss ? 1 : 0);
        b->ActiveShadow(boss);
    }
}

EnemyStickClashController* GameStickClashManager::ActiveEnemy() const {
    if (levelMode == LevelMode::BOSS) return bossController.Get();
    return enemyController.Get();
}

void GameStickClashManager::UpdateCharacterInfo() {
    characterLevel = GameConfig::StickClashCharacterLevel();
    characterCurrentExp = GameConfig::StickClashCharacterCurrentEXP();
    // The experience needed grows with the level: 100 at level 1, 300 at level 3.
    characterMaxExpOfLevel = characterLevel * kExpPerLevel;
    characterStrength = GameConfig::StickClashCharacterStrength();
}

void GameStickClashManager::UpdateEnemyInfo() {
    enemyLevel = GameConfig::StickClashEnemyLevel();
    enemyStrength = GameConfig::StickClashEnemyStrength();
}

// --- the fight
// ----------------------------------------------------------------------------------------

void GameStickClashManager::Fight() {
    // fighting_ stays set across won steps, so a second request is ignored until a loss, a beaten
    // boss or StopAll clears it.
    if (fighting_) return;
    isWin = isLose = false;
    fighting_ = true;
    if (auto* boy = characterBoyController.Get()) boy->Fight();
    if (auto* girl = characterGirlController.Get()) girl->Fight();
    if (EnemyStickClashController* e = ActiveEnemy()) e->Fight();
    // A leftover routine would reach CheckWin a second time and count the result twice.
    StopRoutine(fight_);
    fight_ = StartRoutine(FightRoutine(kRunSeconds));
}

ef::Routine GameStickClashManager::FightRoutine(float firstWait) {
    // Covers the fighters' run, so the attack sound starts about when they meet. The health bar
    // follows after kAttackSoundLead, and the result after timeCheckWin more.
    co_await ef::WaitSeconds{firstWait};
    if (StickClashAudioManager* audio = StickClashAudioManager::Existing())
        audio->SetAtackAudioClip(true);
    co_await ef::WaitSeconds{kAttackSoundLead};
    timeCheckWin = levelMode == LevelMode::BOSS ? timePlayAttackBoss : timePlayAttackEnemy;
    if (StickClashUIManager* ui = StickClashUIManager::Existing()) ui->ChangeHealthBar();
    co_await ef::WaitSeconds{timeCheckWin};
    CheckWin();
}

void GameStickClashManager::CheckWin() {
    if (StickClashAudioManager* audio = StickClashAudioManager::Existing())
        audio->SetAtackAudioClip(false);
    // Strength alone decides; the animations have no say. Upgrade refreshes characterStrength, so
    // an upgrade made during the fight still counts.
    const bool won = characterStrength >= enemyStrength;  // a tie is a win
    if (!won) {
        AnalyticsService::LogEvent(fmt::format("arena_failed_lv_{}", currentGameLevel));
        // Nothing stored is changed on a loss, so the same enemy at the same strength waits for
        // the replay.
        isLose = true;
        fighting_ = false;
        API::Vibrate(HapticTypes::Failure);
        PostEvent(this, EventID::StickClashModeLose);
        return;
    }
    if (currentGameStepOfLevel < MaxStepOfLevel) {
        isWin = true;
        ++currentGameStepOfLevel;
        // Saved now and not after the delay, so the won step is kept even if the next one never
        // starts.
        GameConfig::SetStickClashCurrentStepOfLevel(currentGameStepOfLevel);
        EnemyLevelUp();
        // levelMode still describes the beaten enemy here, since only GetGameLevel changes it.
        // That gives the right reward, and the event below still reaches the enemy that has to
        // fall.
        EarnCoin();
        PostEvent(this, EventID::StickClashModeWinStep);
        StopRoutine(next_);
        // fighting_ is left true on purpose of the chain: NextStep starts the next fight without
        // passing through Fight.
        next_ = Invoke([this] { NextStep(); }, kNextStepDelay);
        return;
    }
    AnalyticsService::LogEvent(fmt::format("arena_win_lv_{}", currentGameLevel));
    isWin = true;
    fighting_ = false;
    // The next level begins again at step 1, but levelMode stays BOSS until GetGameLevel runs, so
    // EarnCoin below pays the boss reward.
    currentGameStepOfLevel = 1;
    GameConfig::SetStickClashCurrentStepOfLevel(1);
    GameConfig::SetStickClashCurrentLevel(GameConfig::StickClashCurrentLevel() + 1);
    EnemyLevelUp();
    EarnCoin();
    OpenBox();
    PostEvent(this, EventID::StickClashModeWinLevel);
    PostEvent(this, EventID::UpdateStickClashModeCharacterLevel);
}

void GameStickClashManager::NextStep() {
    // Must come first: it may switch from creep to boss, and each ActiveEnemy call below relies on
    // that choice.
    GetGameLevel();
    if (EnemyStickClashController* e = ActiveEnemy()) e->RandomSkinID();
    UpdateCharacterInfo();
    UpdateEnemyInfo();
    isWin = isLose = false;
    if (auto* boy = characterBoyController.Get()) boy->DelayFight();
    if (auto* girl = characterGirlController.Get()) girl->DelayFight();
    if (EnemyStickClashController* e = ActiveEnemy()) e->DelayFightNextStep();
    StopRoutine(fight_);
    // Uses its own first wait because this approach is longer: the creep, for one, steps in before
    // it runs.
    fight_ = StartRoutine(FightRoutine(kNextStepRunSeconds));
    PostEvent(this, EventID::UpdateStickClashModeGameLevel);
    PostEvent(this, EventID::UpdateStickClashModeCharacterLevel);
    PostEvent(this, EventID::UpdateStickClashModeEnemyLevel);
    // Posted after the switch of enemy, so it is the new one that fades in. This manager listens
    // too and reads the same values again.
    PostEvent(this, EventID::StickClashModeNextStep);
}

void GameStickClashManager::EnemyLevelUp() {
    enemyLevel = GameConfig::StickClashEnemyLevel() + 1;
    GameConfig::SetStickClashEnemyLevel(enemyLevel);
    // During the tutorial the strength comes from the table, so enemy level 4 reads entry 3. Later
    // it grows by 2 to 8 from the stored value.
    if (!GameConfig::TutorialAttack())
        enemyStrength = TutorialEnemyStrength(enemyLevel);
    else
        enemyStrength =
            RaisedEnemyStrength(GameConfig::StickClashEnemyStrength(),
                                ArenaRandom(kEnemyRiseMin, kEnemyRiseMax), characterStrength);
    GameConfig::SetStickClashEnemyStrength(enemyStrength);
}

void GameStickClashManager::EarnCoin() {
    CoreServices::Get().PlaySound("Diamon");
    const bool boss = levelMode == LevelMode::BOSS;
    if (ArenaRewardFlyIn* fly = ArenaRewardFlyIn::Existing()) {
        const EnemyStickClashController* e = ActiveEnemy();
        // Without an active enemy the coins start from the world origin.
        const ef::Vec3 from = e ? e->transform().position() : ef::Vec3{};
        fly->AddCoins(from, boss ? kBossCoinIcons : kCreepCoinIcons);
    }
    // The amount is drawn separately from the number of icons flown, and is added to a running
    // total.
    const int earned = boss ? Pick(GameConfig::CoinEarnBoss) : Pick(GameConfig::CoinEarnEnemy);
    GameConfig::SetCurrentGoldEarnStep(GameConfig::CurrentGoldEarnStep() + earned);
}

// --- upgrades and experience
// --------------------------------------------------------------------------

void GameStickClashManager::Upgrade(int count, bool isLevelUp) {
    if (auto* boy = characterBoyController.Get()) boy->UpgradeVFX();
    if (auto* girl = characterGirlController.Get()) girl->UpgradeVFX();
    // Restarting the delay means quick upgrades in a row give one sound, not a pile of them.
    StopRoutine(levelUpSound_);
    levelUpSound_ = StartRoutine(LevelUpSoundLater());
    // Called before each addition, so the logged damage is the value before the upgrade.
    auto logUpgrade = [this] {
        AnalyticsService::LogEvent("upgrade_arena", "level_name",
                                   std::to_string(GameConfig::StickClashCurrentLevel()));
        AnalyticsService::LogEvent("upgrade_arena", "current_damage",
                                   std::to_string(characterStrength));
    };
    characterStrength = GameConfig::StickClashCharacterStrength();
    if (!isLevelUp) {
        logUpgrade();
        // The amount applied was drawn earlier and stored; the next line draws the one for the
        // following upgrade.
        characterStrength += GameConfig::StickClashCharacterCurrentDameUpgrade();
        GameConfig::SetStickClashCharacterCurrentDameUpgrade(ArenaRandom(kUpgradeMin, kUpgradeMax));
    } else {
        // Each level gained draws its own 10 to 20, so two levels add 20 to 40 in total.
        for (int i = 0; i < count; ++i) {
            logUpgrade();
            characterStrength += ArenaRandom(kUpgradeMin, kUpgradeMax);
        }
    }
    GameConfig::SetStickClashCharacterStrength(characterStrength);
    // The vibration tells the player that the characters are now strong enough to win.
    if (characterStrength >= GameConfig::StickClashEnemyStrength())
        API::Vibrate(HapticTypes::MediumImpact);
    PostEvent(this, EventID::UpdateStickClashModeCharacterLevel);
}

ef::Routine GameStickClashManager::LevelUpSoundLater() {
    co_await ef::WaitSeconds{kLevelUpSoundDelay};
    CoreServices::Get().PlaySound("LevelUp");
}

void GameStickClashManager::CharacterLevelUp(int count) {
    GameConfig::SetStickClashCharacterLevel(GameConfig::StickClashCharacterLevel() + count);
    characterLevel = GameConfig::StickClashCharacterLevel();
    // The level is stored first, because the event Upgrade posts makes UpdateCharacterInfo read it
    // back.
    Upgrade(count, true);
}

void GameStickClashManager::CharacterEarnExp() {
    characterCurrentExp += kEnemyExp;
    if (characterCurrentExp < characterMaxExpOfLevel) {
        GameConfig::SetStickClashCharacterCurrentEXP(characterCurrentExp);
        return;
    }
    const int oldMax = characterMaxExpOfLevel;
    // At level 2 the limit is 200, so 150 + 100 = 250 gives one level and leaves 50. The limit is
    // the divisor, so the character level must be at least 1.
    const int levels = characterCurrentExp / oldMax;
    characterCurrentExp %= oldMax;
    // Stored before the level-up, whose event causes the experience to be read from GameConfig
    // again.
    GameConfig::SetStickClashCharacterCurrentEXP(characterCurrentExp);
    characterMaxExpOfLevel = characterLevel * kExpPerLevel;
    CharacterLevelUp(levels);
}

void GameStickClashManager::StopAll() {
    StopAllRoutines();
    fighting_ = false;
    // CheckWin normally turns the attack sound off, but a stopped fight routine no longer gets
    // there.
    if (StickClashAudioManager* audio = StickClashAudioManager::Existing())
        audio->SetAtackAudioClip(false);
}

// --- the reward box
// -----------------------------------------------------------------------------------

void GameStickClashManager::OpenBox() {
    // Opening and closing share one handle, so the latest request cancels the other even while it
    // is still waiting for the skeleton.
    StopRoutine(box_);
    box_ = StartRoutine(OpenBoxRoutine());
}

void GameStickClashManager::CloseBox() {
    StopRoutine(box_);
    box_ = StartRoutine(CloseBoxRoutine());
}

ef::Routine GameStickClashManager::OpenBoxRoutine() {
    co_await ef::WaitUntil{[this] { return boxSkeleton.Get() != nullptr; }};
    boxSkeleton->gameObject().SetActive(true);
    co_await ef::WaitSeconds{kBoxOpenDelay};
    // The box may have gone during the delay, so it is looked up again before use.
    if (!boxSkeleton.Get()) co_return;
    CoreServices::Get().PlaySound("OpenBox");
    SetBoxAnimation(kBoxOpen, false);
}

ef::Routine GameStickClashManager::CloseBoxRoutine() {
    co_await ef::WaitUntil{[this] { return boxSkeleton.Get() != nullptr; }};
    // Set before hiding, so the box shows its closed state when OpenBoxRoutine makes it visible
    // and waits.
    SetBoxAnimation(kBoxClose, true);
    boxSkeleton->gameObject().SetActive(false);
}

void GameStickClashManager::SetBoxAnimation(const std::string& name, bool loop) {
    // A repeated name does not restart the animation, so the box must be closed between two
    // openings for the second to play.
    if (name == currentBoxAnimState) return;
    if (ef::ui::SkeletonImage* box = boxSkeleton.Get()) box->SetAnimation(0, name, loop);
    currentBoxAnimState = name;
}

void GameStickClashManager::VisitFields(ef::FieldVisitor& v) {
    v.Field("timePlayAttackEnemy", timePlayAttackEnemy);
    v.Field("timePlayAttackBoss", timePlayAttackBoss);
    v.Field("characterBoyController", characterBoyController);
    v.Field("characterGirlController", characterGirlController);
    v.Field("enemyController", enemyController);
    v.Field("bossController", bossController);
    v.Field("boxSkeleton", boxSkeleton);
}

}  // namespace ef::game
