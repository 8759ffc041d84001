// The home screen's pet page as a player meets it: the shipped home scene, its pet button and
// the shipped "PetPage".

#include "engine/store/Prefs.hpp"
#include "engine/time/Time.hpp"
#include "engine/time/WallClock.hpp"
#include "game/dailies/StoredTime.hpp"
#include "game/pets/PetCoins.hpp"
#include "game/pets/PetUIManager.hpp"
#include "game/pets/PetsData.hpp"
#include "tests/game/home/HomeFixture.hpp"

namespace ef::game::test {
namespace {

constexpr EpochSeconds kNow = 1'800'000'000;

class PetPageTest : public HomeFixture {
  protected:
    PetPageTest() { ef::WallClock::SetNow(kNow); }
    // The egg's pet, as a player who hatched it has it.
    static void HatchedPet() {
        GameConfig::SetSelectedPet(0);
        GameConfig::SetPetProgress(0, 0);
    }
    PetUIManager& OpenPage() {
        MainMenuFlags::isHome = true;
        LoadHome();
        Tap("PetButton");
        Frames(1);  // laid out
        EXPECT_EQ(currentPage(), MainMenuManager::kPetPage);
        PetUIManager* page = PetUIManager::Existing();
        EXPECT_NE(page, nullptr);
        return *page;
    }
    static int PerStep() { return PetsData::Shipped().Pet(0)->coinPerSecValues; }
};

// The hatching time comes from an earlier run; the clock may have been moved since, either way.
TEST_F(PetPageTest, PetCoinsAfterARestartNeverFallAndNeverExceedTheRunsLength) {
    const struct {
        const char* what;
        EpochSeconds hatched;
    } cases[] = {
        {"a minute ago", kNow - 60},
        {"clock moved back a day", kNow + 86'400},
        {"clock moved forward three days", kNow - 3 * 86'400},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ef::Prefs::DeleteAll();
        PetUIManager::lastTimes.clear();
        HatchedPet();
        StoredTime::Write(PetUIManager::kOpenPetUIKey, c.hatched);
        OpenPage();
        const auto run = static_cast<std::int64_t>(ef::Time::SinceStart());
        const std::int64_t credited = std::clamp<std::int64_t>(kNow - c.hatched, 0, run);
        EXPECT_EQ(GameConfig::CoinPetSaved(), 1000 + PerStep() * credited);
        EXPECT_FALSE(ef::Prefs::HasKey(PetUIManager::kOpenPetUIKey)) << "taken over once";
        EXPECT_EQ(TextOf("PetPage/Saved/Value"), std::to_string(GameConfig::CoinPetSaved()));
        EXPECT_TRUE(Shown("PetPage/Hand")) << "more than 500 saved";
        // Closed and opened again with the clock moved back: nothing is taken away.
        Tap("PetPage/CloseButton");
        const int saved = GameConfig::CoinPetSaved();
        ef::WallClock::SetNow(kNow - 3600);
        Tap("PetButton");
        EXPECT_EQ(GameConfig::CoinPetSaved(), saved);
        Tap("PetPage/CloseButton");
        ef::WallClock::SetNow(kNow);
    }
}

TEST_F(PetPageTest, WhileOpenEachFiveSecondsAddOneStep) {
    HatchedPet();
    OpenPage();
    const int saved = GameConfig::CoinPetSaved();
    Seconds(5.1f);
    EXPECT_EQ(GameConfig::CoinPetSaved(), saved + PerStep());
    EXPECT_EQ(TextOf("PetPage/Saved/Value"), std::to_string(saved + PerStep()));
}

TEST_F(PetPageTest, BelowAThousandCoinsAreAddedAtOnceFromAThousandTheyFlyIn) {
    for (int saved : {999, 1000}) {
        SCOPED_TRACE(saved);
        ef::Prefs::DeleteAll();
        HatchedPet();
        OpenPage();
        GameConfig::SetCoinPetSaved(saved);
        const float gold = GameConfig::Gold();
        Tap("PetPage/CollectButton");
        EXPECT_EQ(GameConfig::Gold(), gold + static_cast<float>(saved)) << "paid at once";
        EXPECT_EQ(GameConfig::CoinPetSaved(), 0);
        EXPECT_EQ(flyIn()->Pending(FlyingItemType::Coin), saved >= 1000 ? saved : 0);
        EXPECT_TRUE(GameConfig::ShowTutorialHand());
        EXPECT_FALSE(Shown("PetPage/Hand"));
        EXPECT_EQ(TextOf("PetPage/Saved/Value"), "0");
        // Nothing saved: collecting again pays nothing.
        Tap("PetPage/CollectButton");
        EXPECT_EQ(GameConfig::Gold(), gold + static_cast<float>(saved));
        Tap("PetPage/CloseButton");
    }
}

TEST_F(PetPageTest, APetNeedingThreeVideosUnlocksAndIsSelectedOnTheThird) {
    HatchedPet();
    OpenPage();
    Tap("PetPage/Tile1");
    ASSERT_EQ(PetsData::Shipped().Pet(1)->numberAds, 3);
    EXPECT_EQ(TextOf("PetPage/Progress/Value"), "0/3");
    EXPECT_TRUE(Shown("PetPage/AdsButton"));
    EXPECT_FALSE(Shown("PetPage/SelectButton"));
    // A video closed before its end does not count.
    Seconds(1);  // the first video has loaded
    TapForVideo("PetPage/AdsButton");
    AnswerReward(false);
    EXPECT_EQ(GameConfig::GetPetProgress(1), 0);
    for (int watched = 1; watched <= 2; ++watched) {
        TapForVideo("PetPage/AdsButton");
        AnswerReward(true);
        EXPECT_EQ(TextOf("PetPage/Progress/Value"), std::to_string(watched) + "/3");
        EXPECT_EQ(GameConfig::SelectedPet(), 0);
    }
    TapForVideo("PetPage/AdsButton");
    AnswerReward(true);
    EXPECT_TRUE(GameConfig::IsUnlockedPet(1));
    EXPECT_EQ(GameConfig::SelectedPet(), 1);
    EXPECT_FALSE(Shown("PetPage/Progress"));
    EXPECT_FALSE(Shown("PetPage/AdsButton"));
    EXPECT_TRUE(Shown("PetPage/UnSelectButton"));
    EXPECT_TRUE(Shown("PetPage/Tile1/Tick"));
    EXPECT_FALSE(Shown("PetPage/Tile0/Tick"));
    // Deselected: -2, and the home screen keeps its pet button.
    Tap("PetPage/UnSelectButton");
    EXPECT_EQ(GameConfig::SelectedPet(), -2);
    EXPECT_TRUE(Shown("PetPage/SelectButton"));
    Tap("PetPage/CloseButton");
    EXPECT_TRUE(Shown("PetButton"));
}

// The page drawn in software at 1280x720 with all of its art (no error line); the PNG is left
// in the build folder (pets/pet_page.png) for a person to look at.
TEST_F(PetPageTest, ThePageDrawsWithAllItsArt) {
    Screen(1280, 720);
    HatchedPet();
    OpenPage();
    Seconds(0.5f);
    Shot("pets", "pet_page");
    Tap("PetPage/Tile1");  // a pet still locked: its progress and video button
    Frames(1);
    Shot("pets", "pet_page_locked");
    EXPECT_FALSE(logs.Contains(ef::log::Level::Error, "")) << logs.Texts().back();
}

}  // namespace
}  // namespace ef::game::test
