// The pet records as the content file gives them, and the pet coins credited between visits.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <optional>

#include "engine/core/Log.hpp"
#include "engine/platform/Paths.hpp"
#include "engine/store/Prefs.hpp"
#include "engine/store/SettingsStore.hpp"
#include "game/core/GameConfig.hpp"
#include "game/pets/PetCoins.hpp"
#include "game/pets/PetsData.hpp"

namespace ef::game::test {
namespace {

std::string Pet(int ads, int coins = 1) {
    return "{\"namePet\": \"N\", \"description\": \"D\", \"numberAds\": " + std::to_string(ads) +
           ", \"coinPerSecValues\": " + std::to_string(coins) +
           ", \"spritePets\": \"s\", \"skeletonDataPet\": \"k\"}";
}

TEST(PetsData, TheShippedFileHoldsTheCoinMagnetAndRevivePets) {
    ef::log::LogCapture logs;
    const PetsData data = PetsData::LoadOrDefaults(ef::paths::Content(PetsData::kFile));
    EXPECT_TRUE(logs.Texts().empty()) << logs.Texts().front();
    ASSERT_GE(data.Count(), 3);
    for (int i = 0; i < data.Count(); ++i) {
        EXPECT_EQ(data.Pet(i)->idPet, i);
        EXPECT_GE(data.Pet(i)->numberAds, 1);
        EXPECT_TRUE(std::filesystem::exists(
            ef::paths::Content("skeletons/" + data.Pet(i)->skeletonDataPet + ".skel.json")));
    }
    EXPECT_EQ(data.Pet(3), nullptr);
    EXPECT_EQ(data.Pet(-1), nullptr);
}

TEST(PetsData, DamagedRecordsAreRefusedWholeWithOneWarningNamingTheRecord) {
    const struct {
        std::string json;
        const char* names;  // what the warning must say
    } cases[] = {
        {"{\"pets\": [" + Pet(1) + "," + Pet(0) + "," + Pet(2) + "]}", "pet 1: numberAds is 0"},
        {"{\"pets\": [" + Pet(1) + "," + Pet(3) + "]}", "2 pets"},
        {"{\"pets\": [" + Pet(1) + "," + Pet(3) + "," + Pet(2, -4) + "]}",
         "pet 2: coinPerSecValues"},
        {"{\"pets\": [" + Pet(1) + ", {\"namePet\": 3}," + Pet(2) + "]}", "pet 1: needs"},
        {"[1, 2", "not a pet list"},
    };
    const auto file = std::filesystem::temp_directory_path() / "ef-pets-test.json";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        std::ofstream(file) << c.json;
        ef::log::LogCapture logs;
        const PetsData data = PetsData::LoadOrDefaults(file);
        ASSERT_EQ(logs.Texts().size(), 1u);
        EXPECT_NE(logs.Texts()[0].find(file.string()), std::string::npos);
        EXPECT_NE(logs.Texts()[0].find(c.names), std::string::npos) << logs.Texts()[0];
        EXPECT_EQ(data.Count(), PetsData::Defaults().Count());
        EXPECT_EQ(data.Pet(1)->numberAds, PetsData::Defaults().Pet(1)->numberAds);
    }
    std::filesystem::remove(file);
}

class PetCoinsTest : public ::testing::Test {
  protected:
    void SetUp() override { Prefs::Install(store_.get()); }
    void TearDown() override { Prefs::Install(nullptr); }
    std::unique_ptr<SettingsStore> store_ = SettingsStore::OpenInMemory();
};

// The reference point comes from an earlier run (the egg's "OpenPetUI", or the last closing);
// this run has played 600 s of game time. The clock moved either way never makes the saving
// fall, and never credits more than this run has lasted.
TEST_F(PetCoinsTest, TheTimeCreditedAfterARestartIsNeverNegativeNorLongerThanTheRun) {
    constexpr EpochSeconds kNow = 1'800'000'000;
    constexpr std::int64_t kSession = 600;
    const struct {
        std::optional<EpochSeconds> since;
        std::int64_t credited;
    } cases[] = {
        {kNow - 120, 120},         // two minutes ago
        {kNow + 86'400, 0},        // clock moved back a day since the reference
        {kNow - 86'400 * 3, 600},  // clock moved forward, or a reference days old
        {std::nullopt, 600},       // no reference: the run so far
    };
    for (const auto& c : cases)
        EXPECT_EQ(PetCoins::CreditedSeconds(c.since, kNow, kSession), c.credited);
    EXPECT_EQ(PetCoins::CreditedSeconds(kNow - 50, kNow, -3), 0);

    GameConfig::SetCoinPetSaved(1000);
    PetCoins::Add(3, PetCoins::CreditedSeconds(kNow + 86'400, kNow, kSession));
    EXPECT_EQ(GameConfig::CoinPetSaved(), 1000);
    PetCoins::Add(3, PetCoins::CreditedSeconds(kNow - 86'400 * 3, kNow, kSession));
    EXPECT_EQ(GameConfig::CoinPetSaved(), 2800);
    // Held to the stored int, and a saving left negative by an older build starts from 0.
    PetCoins::Add(1'000'000, 1'000'000'000);
    EXPECT_EQ(GameConfig::CoinPetSaved(), std::numeric_limits<int>::max());
    GameConfig::SetCoinPetSaved(-50);
    PetCoins::Add(2, 10);
    EXPECT_EQ(GameConfig::CoinPetSaved(), 20);
}

TEST_F(PetCoinsTest, OnlyOwnedPetsProduce) {
    const PetsData data = PetsData::Defaults();
    EXPECT_EQ(PetCoins::CoinsPerStep(data), 0);
    GameConfig::SetPetProgress(0, 0);
    EXPECT_EQ(PetCoins::CoinsPerStep(data), data.Pet(0)->coinPerSecValues);
    GameConfig::SetPetProgress(2, 1);
    EXPECT_EQ(PetCoins::CoinsPerStep(data),
              data.Pet(0)->coinPerSecValues + data.Pet(2)->coinPerSecValues);
}

}  // namespace
}  // namespace ef::game::test
