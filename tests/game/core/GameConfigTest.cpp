/*
 * Checks GameConfig from both sides: a test writes through a static accessor and reads the raw
 * value through ef::Prefs, or the other way round, which pins the key names and the stored format
 * together. All state lives in that one preference store. The tests count on it being empty at the
 * start, since the first reads the defaults and the others use their keys without clearing them.
 */
#include <functional>

#include "CoreFixture.hpp"
#include "game/core/GameConfig.hpp"

namespace ef::game::test {
namespace {

using gamecore_GameConfig = CoreFixture;

TEST_F(gamecore_GameConfig, AFreshStoreReadsTheDefaults) {
    // Every reader returns double, so int, float and bool accessors fit in one table; a true flag
    // compares as 1.
    struct Row {
        const char* property;
        std::function<double()> read;
        double expected;
    };
    const std::vector<Row> rows = {
        {"CurrentLevel", [] { return GameConfig::CurrentLevel(); }, 1},
        {"LastestLevel", [] { return GameConfig::LastestLevel(); }, 0},
        {"LevelUnlocked", [] { return GameConfig::LevelUnlocked(); }, 0},
        {"LevelUnlock", [] { return GameConfig::GetlevelUnlock(); }, 0},
        {"CurrentLevelID", [] { return GameConfig::CurrentLevelID(); }, 1},
        {"Gold", [] { return GameConfig::Gold(); }, 0},
        {"Heart", [] { return GameConfig::Heart(); }, 1},
        {"MagnetTime", [] { return GameConfig::MagnetTime(); }, 0},
        {"SelectedSkin", [] { return GameConfig::SelectedSkin(); }, 0},
        {"LastSelectedSkin", [] { return GameConfig::LastSelectedSkin(); }, 100},
        {"SelectedSkill", [] { return GameConfig::SelectedSkill(); }, 1},
        {"SelectedPet", [] { return GameConfig::SelectedPet(); }, -1},
        {"CoinPetSaved", [] { return GameConfig::CoinPetSaved(); }, 1000},
        {"CoinPetPerSec", [] { return GameConfig::CoinPetPerSec(); }, -1},
        {"PetF", [] { return GameConfig::PetF(); }, 1},
        {"UnlockUseSwordSkill", [] { return GameConfig::UnlockUseSwordSkill(); }, 1},
        {"UseMusic", [] { return GameConfig::UseMusic(); }, 1},
        {"UseSoundFX", [] { return GameConfig::UseSoundFX(); }, 1},
        {"UseVibrate", [] { return GameConfig::UseVibrate(); }, 1},
        {"Rated", [] { return GameConfig::Rated(); }, 0},
        {"StickClashCurrentLevel", [] { return GameConfig::StickClashCurrentLevel(); }, 1},
        {"StickClashCharacterStrength", [] { return GameConfig::StickClashCharacterStrength(); },
         5},
        {"StickClashEnemyStrength", [] { return GameConfig::StickClashEnemyStrength(); }, 1},
        {"StickClashCharacterCurrentDameUpgrade",
         [] { return GameConfig::StickClashCharacterCurrentDameUpgrade(); }, 10},
        {"StickClashCreepSkinSelectedID",
         [] { return GameConfig::StickClashCreepSkinSelectedID(); }, 0},
    };
    // All rows share this one assertion, so the property name is what tells a failing row apart.
    for (const Row& r : rows) EXPECT_EQ(r.read(), r.expected) << r.property;
    EXPECT_EQ(GameConfig::CurrentScene(), "Home");
    EXPECT_EQ(GameConfig::DaySpin(), "0/0/0");
    EXPECT_EQ(GameConfig::TimeSpin(), "");
    // Reading never writes.
    EXPECT_FALSE(ef::Prefs::HasKey("CurrentLevel"));
}

TEST_F(gamecore_GameConfig, BooleansAreStoredAsOneOrZeroAndOnlyOneReadsTrue) {
    GameConfig::SetUseMusic(false);
    // The fallback of -1 is neither 0 nor 1, so a key that was never written cannot pass for a
    // stored false.
    EXPECT_EQ(ef::Prefs::GetInt("UseMusic", -1), 0);
    GameConfig::SetRated(true);
    EXPECT_EQ(ef::Prefs::GetInt("Rated", -1), 1);
    // A raw 2 is not zero and still reads false: the getter compares with 1 instead of testing for
    // non-zero.
    ef::Prefs::SetInt("UseSoundFX", 2);
    EXPECT_FALSE(GameConfig::UseSoundFX());
    // Keys are the property's own, case and all.
    GameConfig::SetDay(4);
    // The key starts with a small letter although the setter's name has a capital C; changing
    // either spelling would lose saved values.
    GameConfig::SetCollectGold(12.5f);
    EXPECT_EQ(ef::Prefs::GetInt("day", 0), 4);
    EXPECT_FLOAT_EQ(ef::Prefs::GetFloat("collectGold", 0), 12.5f);
}

TEST_F(gamecore_GameConfig, NegativeStoredGoldAndPetCountsReadAsZero) {
    // The raw writes go around the setters, so the zeros below must come from the getters' own
    // handling of negative values.
    ef::Prefs::SetFloat("Gold", -50);
    ef::Prefs::SetInt("PetI", -3);
    EXPECT_EQ(GameConfig::Gold(), 0);
    EXPECT_EQ(GameConfig::PetI(), 0);
    GameConfig::SetGold(250);
    EXPECT_EQ(GameConfig::Gold(), 250);
}

TEST_F(gamecore_GameConfig, SkinsUseTheIndexedKeyAndPremiumSkinsAreOwnedFromTheStart) {
    EXPECT_EQ(GameConfig::SkinKey(3), "皮肤3");
    // A stored 2 leaves the skin locked, and UnlockSkin replaces it with 1, the value that counts
    // as owned.
    ef::Prefs::SetInt("皮肤3", 2);
    EXPECT_FALSE(GameConfig::IsUnlockedSkin(3));
    GameConfig::UnlockSkin(3);
    EXPECT_EQ(ef::Prefs::GetInt("皮肤3", 0), 1);
    EXPECT_TRUE(GameConfig::IsUnlockedSkin(3));

    // The test never unlocks these skins, so their ownership has to come from the default list.
    for (int premium : GameConfig::skinPremiumDefaults)
        EXPECT_TRUE(GameConfig::IsUnlockedSkin(premium)) << premium;
    EXPECT_FALSE(GameConfig::IsUnlockedSkin(0));
    EXPECT_FALSE(GameConfig::IsUnlockedSkin(10));
    // A lock needs a stored value of its own: for a skin that is owned by default, merely dropping
    // the key would bring the ownership back.
    GameConfig::LockSkin(22);
    EXPECT_FALSE(GameConfig::IsUnlockedSkin(22));
}

TEST_F(gamecore_GameConfig, PetProgressCountsVideosAndUnlocksAtTheTarget) {
    std::vector<int> progress;
    for (int i = 0; i < 3; ++i) {
        // With a target of 3 the calls store 1, then 2, and the third stores 100 in place of 3,
        // because reaching the target writes the unlocked mark.
        GameConfig::SetPetProgress(4, 3);
        progress.push_back(ef::Prefs::GetInt("UnlockPet4", -1));
    }
    EXPECT_EQ(progress, (std::vector<int>{1, 2, 100}));
    EXPECT_TRUE(GameConfig::IsUnlockedPet(4));
    // A fourth call leaves the mark at 100; counting on to 101 would break the unlocked state.
    GameConfig::SetPetProgress(4, 3);
    EXPECT_EQ(GameConfig::GetPetProgress(4), 100);

    GameConfig::SetPetProgress(1, 0);  // the pet egg: unlocked at once
    EXPECT_TRUE(GameConfig::IsUnlockedPet(1));
    EXPECT_FALSE(GameConfig::IsUnlockedPet(2));
}

TEST_F(gamecore_GameConfig, RaisingSettersKeepTheLargestValue) {
    GameConfig::SetStickClashLevelUnlocked(3);
    // Setting the current level to 5 also lifts the unlocked level from 3 to 5. Going back to 2
    // moves the current level alone, so replaying an early level takes nothing away.
    GameConfig::SetStickClashCurrentLevel(5);
    EXPECT_EQ(GameConfig::StickClashLevelUnlocked(), 5);
    GameConfig::SetStickClashCurrentLevel(2);
    EXPECT_EQ(GameConfig::StickClashCurrentLevel(), 2);
    EXPECT_EQ(GameConfig::StickClashLevelUnlocked(), 5);

    // 7 followed by 4 stays at 7, since this setter ignores a smaller value.
    GameConfig::SetLevelUnLock(7);
    GameConfig::SetLevelUnLock(4);
    EXPECT_EQ(GameConfig::GetlevelUnlock(), 7);

    GameConfig::SetStarLevel("Level3", 2);
    GameConfig::SetStarLevel("Level3", 1);
    EXPECT_EQ(GameConfig::GetStarLevel("Level3"), 2);
    // The text is expected twice although only one call passed 2: the second call passed 1, so the
    // log carries the kept value. The two spaces are part of the message.
    EXPECT_EQ(logs.Count("Level3  2"), 2);
}

}  // namespace
}  // namespace ef::game::test
