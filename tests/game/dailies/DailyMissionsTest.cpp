// The daily missions: the day rolls over before counting, the rewards and the chests.
#include <gtest/gtest.h>

#include <memory>

#include "engine/store/Prefs.hpp"
#include "engine/time/WallClock.hpp"
#include "game/core/GameConfig.hpp"
#include "game/dailies/DailyMissionRules.hpp"
#include "game/dailies/StoredTime.hpp"

namespace ef::game::test {
namespace {

using R = DailyMissionRules;

EpochSeconds Local(const char* text) {
    return StoredTime::Parse(text, StoredTime::LegacyZone::Local).value();
}

class DailyMissionsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Prefs::Install(store_.get());
        WallClock::SetZone("America/New_York");
    }
    void TearDown() override {
        WallClock::Reset();
        Prefs::Install(nullptr);
    }
    std::unique_ptr<SettingsStore> store_ = SettingsStore::OpenInMemory();
    std::mt19937 random_{7};
};

TEST_F(DailyMissionsTest, OnlyMissionsOnCountersThePlayAdvancesAreDrawn) {
    for (int tier = 0; tier < R::kTiers; ++tier) {
        for (int i : R::Drawable(static_cast<R::Tier>(tier))) {
            const auto counter =
                R::Table(static_cast<R::Tier>(tier))[static_cast<size_t>(i)].counter;
            EXPECT_TRUE(counter == "win" || counter == "watchAds" || counter == "collectGold" ||
                        counter == "useItemSkip")
                << counter;
        }
    }
    for (int n = 0; n < 50; ++n) {
        Prefs::DeleteKey("lastQuest");
        R::RollDayOver(Local("2027-01-01 10:00:00"), random_);
        const auto drawable = R::Drawable(R::Hard);
        EXPECT_NE(std::find(drawable.begin(), drawable.end(), R::Drawn(R::Hard)), drawable.end());
    }
}

TEST_F(DailyMissionsTest, TheDayRollsOverAtLocalMidnightBeforeACounterMoves) {
    Prefs::SetInt("nhanQuestE", 6);  // "win" reaches 2
    struct Step {
        const char* at;  // local time
        int winAfter;
    };
    // Wins counted before the tab is ever opened that day are kept; the next local day
    // (across a daylight-saving change on 8 March) starts again from zero.
    R::RollDayOver(Local("2026-03-07 08:00:00"), random_);
    Prefs::SetInt("nhanQuestE", 6);
    const Step table[] = {
        {"2026-03-07 09:00:00", 1},
        {"2026-03-07 23:59:00", 2},
        {"2026-03-08 00:01:00", 1},  // a new local day
        {"2026-03-08 23:30:00", 2},  // the 23-hour day is still 8 March
    };
    for (const Step& s : table) {
        R::Add("win", 1, Local(s.at));
        if (R::Drawn(R::Easy) != 6) Prefs::SetInt("nhanQuestE", 6);
        EXPECT_EQ(R::Counter("win"), s.winAfter) << s.at;
    }
    EXPECT_EQ(R::ProgressText(R::Easy), "2/2");
    EXPECT_EQ(R::State(R::Easy), R::kDone);
    // A clock moved back a day does not reset the day again.
    EXPECT_FALSE(R::RollDayOver(Local("2026-03-07 12:00:00"), random_));
    EXPECT_EQ(R::Counter("win"), 2);
    // An unreadable "lastQuest" counts as never: a fresh draw that keeps the counters.
    Prefs::SetString("lastQuest", "??");
    EXPECT_TRUE(R::RollDayOver(Local("2026-03-08 23:40:00"), random_));
    EXPECT_EQ(R::Counter("win"), 2);
}

TEST_F(DailyMissionsTest, ClaimsPayOnceAndTheLastTierAddsTheBonus) {
    R::RollDayOver(Local("2027-02-01 08:00:00"), random_);
    for (int tier = 0; tier < R::kTiers; ++tier) {
        Prefs::SetInt(R::StateKey(static_cast<R::Tier>(tier)), R::kDone);
    }
    EXPECT_TRUE(R::Claim(R::Easy));
    EXPECT_FALSE(R::Claim(R::Easy));
    EXPECT_TRUE(R::Claim(R::Normal));
    EXPECT_TRUE(R::Claim(R::Hard));
    EXPECT_EQ(Prefs::GetInt("point"), 1 + 2 + 3 + 2);
    EXPECT_EQ(GameConfig::Gold(), 900);
    Prefs::SetInt(R::StateKey(R::Easy), R::kOpen);
    EXPECT_FALSE(R::Claim(R::Easy));  // an open mission pays nothing
}

TEST_F(DailyMissionsTest, OpeningTheLastChestKeepsUnopenedChestsAndSurplusPoints) {
    Prefs::SetInt("point", 47);
    EXPECT_TRUE(R::OpenChest(3));
    EXPECT_FALSE(R::OpenChest(3));
    EXPECT_EQ(Prefs::GetInt("point"), 47);
    for (int chest : {0, 1}) EXPECT_TRUE(R::OpenChest(chest));
    EXPECT_EQ(GameConfig::Gold(), 5000 + 1000 + 2000);
    EXPECT_TRUE(R::OpenChest(2));  // the fourth to open: the bar starts again
    EXPECT_EQ(Prefs::GetInt("point"), 2);
    for (int chest = 0; chest < R::kChests; ++chest) EXPECT_FALSE(R::ChestOpened(chest));
    EXPECT_FALSE(R::OpenChest(0));  // 2 points: not yet
}

}  // namespace
}  // namespace ef::game::test
