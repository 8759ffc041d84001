#pragma once
// GameConfig: the persistent state of the player, one typed static property per settings key
// (read fresh from ef::Prefs every time, written at once; nothing is cached here), plus the
// game's fixed tuning tables.
//
// Booleans are stored as int: setters write 1 or 0, getters answer true exactly for a stored 1.
// A property reads its default only while its key is missing.
//
// Premium skins (skinPremiumDefaults) are owned from the first run: IsUnlockedSkin reads a
// missing key of a premium skin as owned, so no first-run write is needed and LockSkin can
// still take one away (it writes 0).
#include <array>
#include <string>
#include <string_view>

namespace ef::game {

class GameConfig {
  public:
    // --- level progress -----------------------------------------------------------------
    static int CurrentLevel();  // "CurrentLevel", 1
    static void SetCurrentLevel(int v);
    static int LastestLevel();  // "LastestLevel", 0
    static void SetLastestLevel(int v);
    static int LevelUnlocked();  // "LevelUnlocked", 0
    static void SetLevelUnlocked(int v);
    static int GetlevelUnlock();              // "LevelUnlock", 0
    static void SetLevelUnLock(int lvIndex);  // keeps the larger of lvIndex and the stored value
    static int CurrentLevelID();              // "CurrentLevelID", 1
    static void SetCurrentLevelID(int v);
    static std::string CurrentScene();  // "CurrentScene", "Home"
    static void SetCurrentScene(std::string_view v);
    // Stars of a level; the key is the scene's name itself.
    static int GetStarLevel(std::string_view scene);
    static void SetStarLevel(std::string_view scene, int star);  // keeps the larger

    // --- currencies and boosts ------------------------------------------------------------
    static float Gold();  // "Gold", 0; never below 0
    static void SetGold(float v);
    static float Heart();  // "Heart", 1
    static void SetHeart(float v);
    static float MagnetTime();  // "MagnetTime", 0 (seconds)
    static void SetMagnetTime(float v);
    static float CollectGold();  // "collectGold", 0
    static void SetCollectGold(float v);

    // --- skins and skills -------------------------------------------------------------------
    static int SelectedSkin();  // "SelectedSkin", 0
    static void SetSelectedSkin(int v);
    static int LastSelectedSkin();  // "LastSelectedSkin", 100 (= none)
    static void SetLastSelectedSkin(int v);
    static int NewSkinID();  // "NewSkinID", 0 (= none)
    static void SetNewSkinID(int v);
    // Key "皮肤" followed by the decimal index.
    static std::string SkinKey(int index);
    static bool IsUnlockedSkin(int index);
    static void UnlockSkin(int index);
    static void LockSkin(int index);
    static bool IsPremiumSkin(int index);
    static bool UnlockUseSwordSkill();  // "UnlockUseSwordSkill", true
    static void SetUnlockUseSwordSkill(bool v);
    static int SelectedSkill();  // "SelectedSkill", 1
    static void SetSelectedSkill(int v);

    // --- pets -------------------------------------------------------------------------------
    static int SelectedPet();  // "SelectedPet", -1 (= none)
    static void SetSelectedPet(int v);
    // Key "UnlockPet" followed by the decimal index; 100 means unlocked.
    static std::string PetKey(int index);
    static int GetPetProgress(int index);
    // One more video towards the pet; at petAdsCount or more the pet is unlocked (100).
    static void SetPetProgress(int index, int petAdsCount);
    static bool IsUnlockedPet(int index);
    static int CoinPetSaved();  // "CoinPetSaved", 1000
    static void SetCoinPetSaved(int v);
    static int CoinPetPerSec();  // "CoinPetPerSec", -1
    static void SetCoinPetPerSec(int v);
    static int PetF();  // "PetF", 1; never below 0
    static void SetPetF(int v);
    static int PetI();  // "PetI", 1; never below 0
    static void SetPetI(int v);
    static bool HasPetF();  // "HasPetF", false
    static void SetHasPetF(bool v);
    static bool HasPetI();  // "HasPetI", false
    static void SetHasPetI(bool v);
    static bool PetShopUnlocked();  // "PetShopUnlocked", false
    static void SetPetShopUnlocked(bool v);
    static bool ShowTutorialHand();  // "ShowTutorialHand", false
    static void SetShowTutorialHand(bool v);

    // --- spin wheel, lottery, daily rewards ---------------------------------------------------
    static int CountSpin();  // "CountSpin", 0
    static void SetCountSpin(int v);
    static int CollectedSpincount();  // "CollectedSpincount", 0
    static void SetCollectedSpincount(int v);
    static float StartAngleSpin();  // "StartAngleSpin", 0 (degrees)
    static void SetStartAngleSpin(float v);
    static std::string TimeSpin();  // "TimeSpin", ""
    static void SetTimeSpin(std::string_view v);
    static int NumberSpin();  // "NumberSpin", 0
    static void SetNumberSpin(int v);
    static std::string DaySpin();  // "DaySpin", "0/0/0"
    static void SetDaySpin(std::string_view v);
    static int CountRewardLottery();  // "CountRewardLottery", 0
    static void SetCountRewardLottery(int v);
    static bool IsFirstOpenLotteryWithAds();  // "IsFirstOpenLotteryWithAds", false
    static void SetIsFirstOpenLotteryWithAds(bool v);
    static int Day();  // "day", 0
    static void SetDay(int v);
    static int FirstDay();  // "FirstDay", 0
    static void SetFirstDay(int v);

    // --- settings, offers, one-time hints -----------------------------------------------------
    static bool UseMusic();  // "UseMusic", true
    static void SetUseMusic(bool v);
    static bool UseSoundFX();  // "UseSoundFX", true
    static void SetUseSoundFX(bool v);
    static bool UseVibrate();  // "UseVibrate", true
    static void SetUseVibrate(bool v);
    static bool Rated();  // "Rated", false
    static void SetRated(bool v);
    static bool TutorialClickBtnSpin();  // "TutorialClickBtnSpin", false
    static void SetTutorialClickBtnSpin(bool v);
    static bool TutorialClickBtnGifts();  // "TutorialClickBtnGifts", false
    static void SetTutorialClickBtnGifts(bool v);
    static bool TutorialClickBtnArena();  // "TutorialClickBtnArena", false
    static void SetTutorialClickBtnArena(bool v);
    static bool TutorialClickBtnPets();  // "TutorialClickBtnPets", false
    static void SetTutorialClickBtnPets(bool v);
    static bool ShowFirstPopup();  // "ShowFirstPopup", false
    static void SetShowFirstPopup(bool v);

    // --- hidden word of the levels ------------------------------------------------------------
    static int CurrentIDWordIngame();  // "CurrentIDWordIngame", 0 (index into ListWordInGame)
    static void SetCurrentIDWordIngame(int v);
    // "CurrentLetterIngameCollected", "": entries "<position> <letter>;" in collection order.
    static std::string CurrentLetterIngameCollected();
    static void SetCurrentLetterIngameCollected(std::string_view v);

    // --- arena ----------------------------------------------------------------------------------
    static int StickClashCurrentLevel();  // "StickClashCurrentLevel", 1
    // Also raises "StickClashLevelUnlocked" to v when that is lower.
    static void SetStickClashCurrentLevel(int v);
    static int StickClashLevelUnlocked();  // "StickClashLevelUnlocked", 1
    static void SetStickClashLevelUnlocked(int v);
    static int StickClashCurrentStepOfLevel();  // "StickClashCurrentStepOfLevel", 1
    static void SetStickClashCurrentStepOfLevel(int v);
    static int StickClashCharacterLevel();  // "StickClashCharacterLevel", 1
    static void SetStickClashCharacterLevel(int v);
    static int StickClashCharacterCurrentEXP();  // "StickClashCharacterCurrentEXP", 1
    static void SetStickClashCharacterCurrentEXP(int v);
    static int
    StickClashCharacterStrength();  // "StickClashCharacterStrength", dameCharacterGameLv1[1]
    static void SetStickClashCharacterStrength(int v);
    static int StickClashEnemyLevel();  // "StickClashEnemyLevel", 1
    static void SetStickClashEnemyLevel(int v);
    static int StickClashEnemyStrength();  // "StickClashEnemyStrength", dameEnemyGameLv1[0]
    static void SetStickClashEnemyStrength(int v);
    static int StickClashBossSkinSelectedID();  // "StickClashBossSkinSelectedID", 1
    static void SetStickClashBossSkinSelectedID(int v);
    static int StickClashCreepSkinSelectedID();  // "StickClashCreepSkinSelectedID", 0
    static void SetStickClashCreepSkinSelectedID(int v);
    // "StickClashCharacterCurrentDameUpgrade", CharacterStrengthIncreaseLevelValue[0]
    static int StickClashCharacterCurrentDameUpgrade();
    static void SetStickClashCharacterCurrentDameUpgrade(int v);
    static int CurrentGoldEarnStep();  // "CurrentGoldEarnStep", 0
    static void SetCurrentGoldEarnStep(int v);
    static bool TutorialAttack();  // "TutorialAttack", false
    static void SetTutorialAttack(bool v);
    static bool TutorialUpgrade();  // "TutorialUpgrade", false
    static void SetTutorialUpgrade(bool v);

    // --- fixed tables and constants -------------------------------------------------------------
    // Entries 0, 3, 6 are coins; 2, 5, 7 hearts; 1 and 4 are not read.
    static constexpr std::array<int, 8> DailyReward = {2000, 0, 3, 4000, 0, 5, 10000, 10};
    static constexpr std::array<int, 9> SkinCost = {0,     10000, 20000, 30000, 40000,
                                                    50000, 60000, 70000, 10000};
    static constexpr std::array<int, 3> CountRewardAdsSkinLottery = {1, 10, 20};
    static constexpr int coinDailyIfUnlockSkin = 5000;
    static constexpr int coinValue = 100;
    static constexpr int PricePet = 50;
    static constexpr int StaminaTimeReward = 5;
    static constexpr int StaminaAdReward = 1;
    static constexpr int HeartAdReward = 2;
    static constexpr int MagnetTimeAdReward = 30;
    static constexpr int StaminaCost = 1;
    static constexpr int StaminaReward = 1;
    static constexpr int StaminaPrice = 50;
    static constexpr int SkipPrice = 300;
    static constexpr int StaminaMax = 10;
    static constexpr int TimeReward = 5;  // minutes between time rewards
    static constexpr int AdsCoin = 2000;
    static constexpr int TimeResetSpin = 2;  // hours between free spins
    static constexpr std::array<int, 8> skinPremiumDefaults = {2, 5, 7, 9, 11, 22, 23, 24};
    static constexpr std::array<int, 9> skinRescueDefaults = {1, 3, 4, 6, 8, 20, 21, 25, 26};
    // Entry i: the "LevelUnlocked" from which skinRescueDefaults[i] is offered (the tenth has
    // none).
    static constexpr std::array<int, 10> skinRescueLv = {3, 15, 25, 35, 45, 55, 65, 75, 85, 95};
    static constexpr std::array<int, 12> skinCoinDefaults = {10, 12, 13, 15, 16, 17,
                                                             18, 19, 14, 27, 28, 29};
    static constexpr std::array<int, 12> skillDefaults = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    static constexpr int totalSkin = 30;
    static constexpr std::array<int, 2> dameCharacterGameLv1 = {2, 5};
    static constexpr std::array<int, 5> dameEnemyGameLv1 = {1, 2, 3, 4, 6};
    static constexpr int CharacterExpMaxDefaultValue = 100;
    static constexpr int EnemyEXPDefaultValue = 100;
    static constexpr std::array<int, 2> EnemyStrengthIncreaseLevelValue = {2, 8};
    static constexpr std::array<int, 2> CharacterStrengthIncreaseLevelValue = {10, 20};
    static constexpr std::array<int, 7> CoinEarnEnemy = {200, 300, 400, 500, 600, 700, 800};
    static constexpr std::array<int, 6> CoinEarnBoss = {1000, 1100, 1200, 1300, 1400, 1500};
    static constexpr std::array<int, 3> CoinAdsRewardWinClashMode = {5000, 10000, 15000};
    static constexpr int MaxStepOfLevel = 5;
    static constexpr std::array<std::string_view, 12> ListWordInGame = {
        "QUENZO",  "ROVANTIK", "BLUE",    "RED",          "BEST",      "PERFECTGIRL",
        "COOLBOY", "STAR",     "TWINKLE", "PROFESSIONAL", "PEWPEWPEW", "BUBBLE"};
    static constexpr int idPetMagnet = 1;
    static constexpr int idPetRevive = 2;
};

}  // namespace ef::game
