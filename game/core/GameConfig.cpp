/*
 * Keeps progress and settings in Prefs, with a key for each property and for each skin, pet or
 * scene. Nothing is cached here: getters read the store at each call and setters write to it
 * directly. Most pairs pass values through unchecked, while the later groups add rules such as
 * raising only, clamping on read or unlocking at a target. Keys and defaults belong to the save
 * format: a renamed key leaves the old value unread and brings back the default.
 */
#include "game/core/GameConfig.hpp"

#include <algorithm>

#include "engine/core/Log.hpp"
#include "engine/store/Prefs.hpp"

namespace ef::game {
namespace {

// Only a stored 1 reads as true; 2 or -1 reads as false. The default goes through the same test as
// 1 or 0.
bool GetBool(std::string_view key, bool defaultValue) {
    return Prefs::GetInt(key, defaultValue ? 1 : 0) == 1;
}
void SetBool(std::string_view key, bool value) {
    Prefs::SetInt(key, value ? 1 : 0);
}

}  // namespace

// --- plain properties -------------------------------------------------------------------------
int GameConfig::CurrentLevel() {
    // Starts at 1, whereas LastestLevel and LevelUnlocked start at 0, so the three differ in a
    // fresh store.
    return Prefs::GetInt("CurrentLevel", 1);
}
void GameConfig::SetCurrentLevel(int v) {
    Prefs::SetInt("CurrentLevel", v);
}
int GameConfig::LastestLevel() {
    return Prefs::GetInt("LastestLevel", 0);
}
void GameConfig::SetLastestLevel(int v) {
    Prefs::SetInt("LastestLevel", v);
}
int GameConfig::LevelUnlocked() {
    // This key is separate from "LevelUnlock", which GetlevelUnlock reads. Writing one leaves the
    // other as it was, and this pair accepts a lower value.
    return Prefs::GetInt("LevelUnlocked", 0);
}
void GameConfig::SetLevelUnlocked(int v) {
    Prefs::SetInt("LevelUnlocked", v);
}
int GameConfig::CurrentLevelID() {
    return Prefs::GetInt("CurrentLevelID", 1);
}
void GameConfig::SetCurrentLevelID(int v) {
    Prefs::SetInt("CurrentLevelID", v);
}
int GameConfig::SelectedSkin() {
    return Prefs::GetInt("SelectedSkin", 0);
}
void GameConfig::SetSelectedSkin(int v) {
    Prefs::SetInt("SelectedSkin", v);
}
int GameConfig::LastSelectedSkin() {
    // The default differs from SelectedSkin's 0, so in a fresh store the two do not compare equal.
    return Prefs::GetInt("LastSelectedSkin", 100);
}
void GameConfig::SetLastSelectedSkin(int v) {
    Prefs::SetInt("LastSelectedSkin", v);
}
int GameConfig::NewSkinID() {
    return Prefs::GetInt("NewSkinID", 0);
}
void GameConfig::SetNewSkinID(int v) {
    Prefs::SetInt("NewSkinID", v);
}
int GameConfig::SelectedSkill() {
    return Prefs::GetInt("SelectedSkill", 1);
}
void GameConfig::SetSelectedSkill(int v) {
    Prefs::SetInt("SelectedSkill", v);
}
int GameConfig::SelectedPet() {
    // Until a selection is stored the answer is -1, so callers must check it before using it as an
    // index.
    return Prefs::GetInt("SelectedPet", -1);
}
void GameConfig::SetSelectedPet(int v) {
    Prefs::SetInt("SelectedPet", v);
}
int GameConfig::CoinPetSaved() {
    // A fresh store reports 1000 here but -1 from CoinPetPerSec, so a missing rate can be told
    // from a rate of 0.
    return Prefs::GetInt("CoinPetSaved", 1000);
}
void GameConfig::SetCoinPetSaved(int v) {
    Prefs::SetInt("CoinPetSaved", v);
}
int GameConfig::CoinPetPerSec() {
    return Prefs::GetInt("CoinPetPerSec", -1);
}
void GameConfig::SetCoinPetPerSec(int v) {
    Prefs::SetInt("CoinPetPerSec", v);
}
int GameConfig::CountSpin() {
    return Prefs::GetInt("CountSpin", 0);
}
void GameConfig::SetCountSpin(int v) {
    Prefs::SetInt("CountSpin", v);
}
int GameConfig::CollectedSpincount() {
    return Prefs::GetInt("CollectedSpincount", 0);
}
void GameConfig::SetCollectedSpincount(int v) {
    Prefs::SetInt("CollectedSpincount", v);
}
int GameConfig::NumberSpin() {
    return Prefs::GetInt("NumberSpin", 0);
}
void GameConfig::SetNumberSpin(int v) {
    Prefs::SetInt("NumberSpin", v);
}
int GameConfig::CountRewardLottery() {
    return Prefs::GetInt("CountRewardLottery", 0);
}
void GameConfig::SetCountRewardLottery(int v) {
    Prefs::SetInt("CountRewardLottery", v);
}
int GameConfig::Day() {
    // The key is lower case, unlike "FirstDay". Changing it to match the method name would lose
    // the saved value.
    return Prefs::GetInt("day", 0);
}
void GameConfig::SetDay(int v) {
    Prefs::SetInt("day", v);
}
int GameConfig::FirstDay() {
    return Prefs::GetInt("FirstDay", 0);
}
void GameConfig::SetFirstDay(int v) {
    Prefs::SetInt("FirstDay", v);
}
int GameConfig::CurrentIDWordIngame() {
    return Prefs::GetInt("CurrentIDWordIngame", 0);
}
void GameConfig::SetCurrentIDWordIngame(int v) {
    Prefs::SetInt("CurrentIDWordIngame", v);
}
int GameConfig::StickClashLevelUnlocked() {
    return Prefs::GetInt("StickClashLevelUnlocked", 1);
}
void GameConfig::SetStickClashLevelUnlocked(int v) {
    Prefs::SetInt("StickClashLevelUnlocked", v);
}
int GameConfig::StickClashCurrentStepOfLevel() {
    return Prefs::GetInt("StickClashCurrentStepOfLevel", 1);
}
void GameConfig::SetStickClashCurrentStepOfLevel(int v) {
    Prefs::SetInt("StickClashCurrentStepOfLevel", v);
}
int GameConfig::StickClashCharacterLevel() {
    return Prefs::GetInt("StickClashCharacterLevel", 1);
}
void GameConfig::SetStickClashCharacterLevel(int v) {
    Prefs::SetInt("StickClashCharacterLevel", v);
}
int GameConfig::StickClashCharacterCurrentEXP() {
    // Starts at 1, not 0, so code that sums from this value begins one point up.
    return Prefs::GetInt("StickClashCharacterCurrentEXP", 1);
}
void GameConfig::SetStickClashCharacterCurrentEXP(int v) {
    Prefs::SetInt("StickClashCharacterCurrentEXP", v);
}
int GameConfig::StickClashCharacterStrength() {
    // The default is the table's second entry, while the enemy's strength below starts from the
    // first entry of its own table. It is read at each call and not saved, so editing the table
    // changes the result for players who have no stored strength yet.
    return Prefs::GetInt("StickClashCharacterStrength", dameCharacterGameLv1[1]);
}
void GameConfig::SetStickClashCharacterStrength(int v) {
    Prefs::SetInt("StickClashCharacterStrength", v);
}
int GameConfig::StickClashEnemyLevel() {
    return Prefs::GetInt("StickClashEnemyLevel", 1);
}
void GameConfig::SetStickClashEnemyLevel(int v) {
    Prefs::SetInt("StickClashEnemyLevel", v);
}
int GameConfig::StickClashEnemyStrength() {
    return Prefs::GetInt("StickClashEnemyStrength", dameEnemyGameLv1[0]);
}
void GameConfig::SetStickClashEnemyStrength(int v) {
    Prefs::SetInt("StickClashEnemyStrength", v);
}
int GameConfig::StickClashBossSkinSelectedID() {
    return Prefs::GetInt("StickClashBossSkinSelectedID", 1);
}
void GameConfig::SetStickClashBossSkinSelectedID(int v) {
    Prefs::SetInt("StickClashBossSkinSelectedID", v);
}
int GameConfig::StickClashCreepSkinSelectedID() {
    return Prefs::GetInt("StickClashCreepSkinSelectedID", 0);
}
void GameConfig::SetStickClashCreepSkinSelectedID(int v) {
    Prefs::SetInt("StickClashCreepSkinSelectedID", v);
}
int GameConfig::StickClashCharacterCurrentDameUpgrade() {
    // As with the strengths, this default follows the table until a value is stored.
    return Prefs::GetInt("StickClashCharacterCurrentDameUpgrade",
                         CharacterStrengthIncreaseLevelValue[0]);
}
void GameConfig::SetStickClashCharacterCurrentDameUpgrade(int v) {
    Prefs::SetInt("StickClashCharacterCurrentDameUpgrade", v);
}
int GameConfig::CurrentGoldEarnStep() {
    return Prefs::GetInt("CurrentGoldEarnStep", 0);
}
void GameConfig::SetCurrentGoldEarnStep(int v) {
    Prefs::SetInt("CurrentGoldEarnStep", v);
}
float GameConfig::Heart() {
    // Starts at 1; the other float properties, Gold included, start at 0.
    return Prefs::GetFloat("Heart", 1.0f);
}
void GameConfig::SetHeart(float v) {
    Prefs::SetFloat("Heart", v);
}
float GameConfig::MagnetTime() {
    return Prefs::GetFloat("MagnetTime", 0.0f);
}
void GameConfig::SetMagnetTime(float v) {
    Prefs::SetFloat("MagnetTime", v);
}
float GameConfig::CollectGold() {
    // The key begins with a small letter, unlike the method, and has to stay that way for existing
    // saves.
    return Prefs::GetFloat("collectGold", 0.0f);
}
void GameConfig::SetCollectGold(float v) {
    Prefs::SetFloat("collectGold", v);
}
float GameConfig::StartAngleSpin() {
    return Prefs::GetFloat("StartAngleSpin", 0.0f);
}
void GameConfig::SetStartAngleSpin(float v) {
    Prefs::SetFloat("StartAngleSpin", v);
}
std::string GameConfig::CurrentScene() {
    return Prefs::GetString("CurrentScene", "Home");
}
void GameConfig::SetCurrentScene(std::string_view v) {
    Prefs::SetString("CurrentScene", v);
}
std::string GameConfig::TimeSpin() {
    return Prefs::GetString("TimeSpin", "");
}
void GameConfig::SetTimeSpin(std::string_view v) {
    Prefs::SetString("TimeSpin", v);
}
std::string GameConfig::DaySpin() {
    // The default is no calendar date, so it cannot equal the text of a real day.
    return Prefs::GetString("DaySpin", "0/0/0");
}
void GameConfig::SetDaySpin(std::string_view v) {
    Prefs::SetString("DaySpin", v);
}
std::string GameConfig::CurrentLetterIngameCollected() {
    return Prefs::GetString("CurrentLetterIngameCollected", "");
}
void GameConfig::SetCurrentLetterIngameCollected(std::string_view v) {
    Prefs::SetString("CurrentLetterIngameCollected", v);
}
bool GameConfig::UnlockUseSwordSkill() {
    // One of the four flags that start as true, with music, sound effects and vibration; the rest
    // start as false.
    return GetBool("UnlockUseSwordSkill", true);
}
void GameConfig::SetUnlockUseSwordSkill(bool v) {
    SetBool("UnlockUseSwordSkill", v);
}
bool GameConfig::HasPetF() {
    // Independent of the number PetF returns: in a fresh store this is false while PetF already
    // gives 1. Neither setter updates the other.
    return GetBool("HasPetF", false);
}
void GameConfig::SetHasPetF(bool v) {
    SetBool("HasPetF", v);
}
bool GameConfig::HasPetI() {
    return GetBool("HasPetI", false);
}
void GameConfig::SetHasPetI(bool v) {
    SetBool("HasPetI", v);
}
bool GameConfig::PetShopUnlocked() {
    return GetBool("PetShopUnlocked", false);
}
void GameConfig::SetPetShopUnlocked(bool v) {
    SetBool("PetShopUnlocked", v);
}
bool GameConfig::ShowTutorialHand() {
    return GetBool("ShowTutorialHand", false);
}
void GameConfig::SetShowTutorialHand(bool v) {
    SetBool("ShowTutorialHand", v);
}
bool GameConfig::IsFirstOpenLotteryWithAds() {
    return GetBool("IsFirstOpenLotteryWithAds", false);
}
void GameConfig::SetIsFirstOpenLotteryWithAds(bool v) {
    SetBool("IsFirstOpenLotteryWithAds", v);
}
bool GameConfig::UseMusic() {
    return GetBool("UseMusic", true);
}
// Stores the choice only. No audio is changed and no event is posted here, so the caller has to
// apply the new setting; the same goes for sound effects and vibration.
void GameConfig::SetUseMusic(bool v) {
    SetBool("UseMusic", v);
}
bool GameConfig::UseSoundFX() {
    return GetBool("UseSoundFX", true);
}
void GameConfig::SetUseSoundFX(bool v) {
    SetBool("UseSoundFX", v);
}
bool GameConfig::UseVibrate() {
    return GetBool("UseVibrate", true);
}
void GameConfig::SetUseVibrate(bool v) {
    SetBool("UseVibrate", v);
}
bool GameConfig::Rated() {
    return GetBool("Rated", false);
}
void GameConfig::SetRated(bool v) {
    SetBool("Rated", v);
}
bool GameConfig::TutorialClickBtnSpin() {
    // The tutorial flags are plain switches. Nothing here sets them on its own, and writing false
    // brings back the initial state.
    return GetBool("TutorialClickBtnSpin", false);
}
void GameConfig::SetTutorialClickBtnSpin(bool v) {
    SetBool("TutorialClickBtnSpin", v);
}
bool GameConfig::TutorialClickBtnGifts() {
    return GetBool("TutorialClickBtnGifts", false);
}
void GameConfig::SetTutorialClickBtnGifts(bool v) {
    SetBool("TutorialClickBtnGifts", v);
}
bool GameConfig::TutorialClickBtnArena() {
    return GetBool("TutorialClickBtnArena", false);
}
void GameConfig::SetTutorialClickBtnArena(bool v) {
    SetBool("TutorialClickBtnArena", v);
}
bool GameConfig::TutorialClickBtnPets() {
    return GetBool("TutorialClickBtnPets", false);
}
void GameConfig::SetTutorialClickBtnPets(bool v) {
    SetBool("TutorialClickBtnPets", v);
}
bool GameConfig::ShowFirstPopup() {
    return GetBool("ShowFirstPopup", false);
}
void GameConfig::SetShowFirstPopup(bool v) {
    SetBool("ShowFirstPopup", v);
}
bool GameConfig::TutorialAttack() {
    return GetBool("TutorialAttack", false);
}
void GameConfig::SetTutorialAttack(bool v) {
    SetBool("TutorialAttack", v);
}
bool GameConfig::TutorialUpgrade() {
    return GetBool("TutorialUpgrade", false);
}
void GameConfig::SetTutorialUpgrade(bool v) {
    SetBool("TutorialUpgrade", v);
}

// --- properties with rules ----------------------------------------------------------------------
int GameConfig::GetlevelUnlock() {
    return Prefs::GetInt("LevelUnlock", 0);
}
// Never lowers the stored level: with 5 stored, passing 3 writes 5 again and passing 7 writes 7.
// In a fresh store a negative index leaves 0.
void GameConfig::SetLevelUnLock(int lvIndex) {
    Prefs::SetInt("LevelUnlock", std::max(lvIndex, GetlevelUnlock()));
}

// The scene name itself is the key, with no prefix, so it must differ from the property keys in
// this class. A scene called "Heart" would share that property's entry.
int GameConfig::GetStarLevel(std::string_view scene) {
    return Prefs::GetInt(scene, 0);
}
// Keeps the best result: with 2 stars stored, 1 leaves 2 and 3 raises it. The log line shows the
// kept value, which may differ from the one passed in.
void GameConfig::SetStarLevel(std::string_view scene, int star) {
    const int stored = std::max(star, GetStarLevel(scene));
    Prefs::SetInt(scene, stored);
    log::Debugf("{}  {}", scene, stored);
}

// The floor applies on reading only. SetGold(-50) stores -50 and this returns 0, so adding 20 to
// the returned value and storing it gives 20, not -30.
float GameConfig::Gold() {
    return std::max(0.0f, Prefs::GetFloat("Gold", 0.0f));
}
void GameConfig::SetGold(float v) {
    Prefs::SetFloat("Gold", v);
}

// A missing entry gives 1, so 0 means that zero or a negative number was stored. PetI follows the
// same rule.
int GameConfig::PetF() {
    return std::max(0, Prefs::GetInt("PetF", 1));
}
void GameConfig::SetPetF(int v) {
    Prefs::SetInt("PetF", v);
}
int GameConfig::PetI() {
    return std::max(0, Prefs::GetInt("PetI", 1));
}
void GameConfig::SetPetI(int v) {
    Prefs::SetInt("PetI", v);
}

int GameConfig::StickClashCurrentLevel() {
    return Prefs::GetInt("StickClashCurrentLevel", 1);
}
void GameConfig::SetStickClashCurrentLevel(int v) {
    Prefs::SetInt("StickClashCurrentLevel", v);
    // The unlocked level follows the current one upwards only. With 4 unlocked, moving to 6
    // unlocks 6, while going back to 2 leaves 4.
    if (StickClashLevelUnlocked() < v) SetStickClashLevelUnlocked(v);
}

// --- skins -------------------------------------------------------------------------------------
std::string GameConfig::SkinKey(int index) {
    // The prefix is part of the saved keys, so index 3 gives "皮肤3". Changing the text, or the
    // encoding its bytes are compiled in, would detach the skins already stored.
    return "皮肤" + std::to_string(index);
}

// Searches the default list; an index that is not in it, even a negative one, is simply not
// premium.
bool GameConfig::IsPremiumSkin(int index) {
    return std::find(skinPremiumDefaults.begin(), skinPremiumDefaults.end(), index) !=
           skinPremiumDefaults.end();
}

// The premium default counts only while the key is absent. Such a skin reads as unlocked at first,
// and as locked once LockSkin has stored 0.
bool GameConfig::IsUnlockedSkin(int index) {
    // A premium skin nobody has written yet is one the player holds from the first run.
    return Prefs::GetInt(SkinKey(index), IsPremiumSkin(index) ? 1 : 0) == 1;
}
void GameConfig::UnlockSkin(int index) {
    Prefs::SetInt(SkinKey(index), 1);
}
void GameConfig::LockSkin(int index) {
    // Stores 0 instead of deleting the key, because a premium skin without a key would read as
    // unlocked again.
    Prefs::SetInt(SkinKey(index), 0);
}

// --- pets --------------------------------------------------------------------------------------
std::string GameConfig::PetKey(int index) {
    return "UnlockPet" + std::to_string(index);
}
// Small values count the steps taken so far, and 100 is the mark for an unlocked pet.
int GameConfig::GetPetProgress(int index) {
    return Prefs::GetInt(PetKey(index), 0);
}
// Each call adds one step; petAdsCount is the target, not the amount to add. With a target of 3
// the stored values go 1, 2, then 3, which is replaced by 100. A further call makes 101 and is set
// back to 100. A target of 0 or less unlocks on the first call.
void GameConfig::SetPetProgress(int index, int petAdsCount) {
    Prefs::SetInt(PetKey(index), GetPetProgress(index) + 1);
    if (GetPetProgress(index) >= petAdsCount) Prefs::SetInt(PetKey(index), 100);
}
bool GameConfig::IsUnlockedPet(int index) {
    // Tests for the mark itself, so 2 steps of 3 still count as locked.
    return GetPetProgress(index) == 100;
}

}  // namespace ef::game
