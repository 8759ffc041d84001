// The daily gift series and the spin wheel's rules on the calendar clock.
#include <gtest/gtest.h>

#include <memory>

#include "engine/store/Prefs.hpp"
#include "engine/time/WallClock.hpp"
#include "game/core/GameConfig.hpp"
#include "game/dailies/DailyGift.hpp"
#include "game/dailies/SpinRules.hpp"
#include "game/dailies/StoredTime.hpp"

namespace ef::game::test {
namespace {

constexpr EpochSeconds kHour = 3600;

// Reads the text in the zone WallClock holds at the moment of the call, so the same text means
// another instant once a test has changed the zone.
EpochSeconds Local(const char* text) {
    return StoredTime::Parse(text, StoredTime::LegacyZone::Local).value();
}

// Each test gets a new fixture and with it an empty store, so no claims, skins or spins leak from
// one test to the next. Berlin is used for its daylight-saving changes, which give the calendar
// tests a 23-hour day.
class DailyRewardsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Prefs::Install(store_.get());
        WallClock::SetZone("Europe/Berlin");
    }
    void TearDown() override {
        WallClock::Reset();
        // Prefs holds a plain pointer to the store, so it is detached here, before store_ is
        // destroyed together with the fixture.
        Prefs::Install(nullptr);
    }
    std::unique_ptr<SettingsStore> store_ = SettingsStore::OpenInMemory();
};

TEST_F(DailyRewardsTest, OneGiftPerLocalCalendarDayAcrossNewYearAndDaylightSaving) {
    GameConfig::SetCurrentLevel(4);
    struct Claim {
        const char* at;  // local time
        bool due;
    };
    // The rows build on each other: each claim leaves the date that the next row is judged
    // against, so they cannot be reordered. The long gap from March to December also shows that
    // missed days do not restart the series.
    const Claim table[] = {
        {"2026-03-28 23:30:00", true},   // day 0, a first player
        {"2026-03-28 23:59:59", false},  // same day
        {"2026-03-29 00:00:01", true},   // the spring-forward day starts
        {"2026-03-29 23:59:00", false},  // 23-hour day: still the same date
        {"2026-12-31 22:00:00", true},  {"2027-01-01 00:10:00", true},  // new year
        {"2027-01-01 12:00:00", false},
    };
    int taken = 0;
    for (const Claim& c : table) {
        const EpochSeconds t = Local(c.at);
        // Due is asked before Claim and must not use up the gift, or the claim on the next line
        // would come back empty.
        EXPECT_EQ(DailyGift::Due(t), c.due) << c.at;
        EXPECT_EQ(DailyGift::Claim(t, false).has_value(), c.due) << c.at;
        if (c.due) ++taken;
        EXPECT_EQ(DailyGift::Taken(), taken);
    }
    // The last gift is stored in two forms: the day of the year, 1 for 1 January, and the full
    // date as year, month and day digits. Only the second tells one year from another.
    EXPECT_EQ(Prefs::GetInt("FirstDay"), 1);
    EXPECT_EQ(Prefs::GetInt("FirstDate"), 20270101);
    // A changed time zone moves the local date: Tokyo is already on 2 January.
    WallClock::SetZone("Asia/Tokyo");
    // In Tokyo time this is 20:00 plus nine hours, 05:00 on 2 January. The same instant is still
    // 21:00 on 1 January in Berlin, where today's gift is already taken, so only the zone change
    // makes one due.
    EXPECT_TRUE(DailyGift::Due(Local("2027-01-01 20:00:00") + 9 * kHour));
}

TEST_F(DailyRewardsTest, AnOlderBuildsDayOfYearIsReadAsTheLatestSuchDay) {
    Prefs::SetInt("day", 3);
    Prefs::SetInt("FirstDay", 365);  // 31 December 2026
    // Day 365 has no year of its own. Seen from 1 January 2027, the latest such day is yesterday,
    // not the end of 2027, which would lie in the future.
    EXPECT_EQ(DailyGift::LastGiftDate(Local("2027-01-01 09:00:00")), (CivilDate{2026, 12, 31}));
    EXPECT_TRUE(DailyGift::Due(Local("2027-01-01 09:00:00")));
    EXPECT_FALSE(DailyGift::Due(Local("2026-12-31 09:00:00")));
    // A clock moved back by a week does not block the gift for a week.
    Prefs::SetInt("FirstDate", 20270108);
    EXPECT_FALSE(DailyGift::Due(Local("2027-01-01 09:00:00")));
    EXPECT_TRUE(DailyGift::Due(Local("2027-01-02 09:00:00")));
}

TEST_F(DailyRewardsTest, GiftsFollowTheTableAndOwnedSkinsPayCoins) {
    struct Case {
        int day;
        bool skinOwned;
        bool doubled;
        int coins, hearts, skin;
    };
    // On day 1 the skin comes only with the doubled gift, so a plain claim without owning it gives
    // nothing at all. Once it is owned, coins replace it, 5000 or doubled 10000. On day 6 doubling
    // raises coins and hearts, while the skin stays one skin.
    const Case table[] = {
        {0, false, false, 2000, 0, -1},  {0, false, true, 4000, 0, -1},
        {1, false, false, 0, 0, -1},     {1, false, true, 0, 0, 2},
        {1, true, false, 5000, 0, -1},   {1, true, true, 10000, 0, -1},
        {2, false, false, 0, 3, -1},     {2, false, true, 0, 6, -1},
        {4, true, true, 10000, 0, -1},   {5, false, true, 0, 10, -1},
        {6, false, false, 10000, 10, 4}, {6, false, true, 20000, 20, 4},
    };
    for (const Case& c : table) {
        const int skin = c.day == 1 ? 2 : 3;
        // Ownership is set both ways in every case, because an unlock from an earlier row stays in
        // the store.
        if (c.skinOwned) {
            GameConfig::UnlockSkin(skin);
        } else {
            GameConfig::LockSkin(skin);
        }
        const DailyGift::Gift g = DailyGift::GiftOf(c.day, c.doubled);
        EXPECT_EQ(g.coins, c.coins) << "day " << c.day;
        EXPECT_EQ(g.hearts, c.hearts) << "day " << c.day;
        EXPECT_EQ(g.skin, c.skin) << "day " << c.day;
    }
}

TEST_F(DailyRewardsTest, TheDrawWalksTheWeightsInSlotOrder) {
    const SpinRules::Wheel wheel;
    // The rows sit on both sides of each edge: 1 to 20 give slot 1, 21 to 40 slot 2, and 41 up to
    // 99 slot 3.
    const std::pair<int, int> table[] = {{0, 0},  {1, 1},  {20, 1}, {21, 2},
                                         {40, 2}, {41, 3}, {99, 3}};
    for (auto [r, slot] : table) EXPECT_EQ(SpinRules::SlotFor(wheel, r), slot) << r;
    SpinRules::Wheel sparse;
    // The weights add up to 15. A roll of 12 is past the 10 of slot 2 and lands in the 5 of slot
    // 9, skipping the empty slots between; 50 is beyond them all.
    sparse.weights = {0, 0, 10, 0, 0, 0, 0, 0, 0, 5};
    EXPECT_EQ(SpinRules::SlotFor(sparse, 12), 9);
    EXPECT_EQ(SpinRules::SlotFor(sparse, 50), 0);  // uncovered: slot 0
}

TEST_F(DailyRewardsTest, ABadRemoteWheelFallsBackToTheBuiltInOne) {
    SpinRules::Wheel shortWheel;
    shortWheel.weights.pop_back();
    SpinRules::Wheel negative;
    negative.weights[4] = -3;
    SpinRules::Wheel good;
    good.values[0] = 7;
    EXPECT_EQ(SpinRules::Checked(shortWheel).weights, SpinRules::Wheel{}.weights);
    EXPECT_EQ(SpinRules::Checked(negative).weights, SpinRules::Wheel{}.weights);
    // A usable wheel must keep its own values; without this check, a version that always returned
    // the built-in wheel would pass.
    EXPECT_EQ(SpinRules::Checked(good).values[0], 7);
}

TEST_F(DailyRewardsTest, SlotsPayCoinsWhenTheirSkinIsOwnedOrTheirKindHasNoPrize) {
    SpinRules::Wheel wheel;
    // Slots 0 to 4 have the kind of their own number and slot 5 an unknown kind, 9. Kinds 2 and 9
    // have no prize of their own, so the slot's value is paid as coins.
    wheel.kinds = {0, 1, 2, 3, 4, 9, 0, 0, 0, 0};
    wheel.values = {100, 2, 300, 400, 500, 600, 0, 0, 0, 0};
    struct Case {
        int slot;
        bool skinsOwned;
        int coins, hearts, skin;
        bool doublable;
    };
    // Whether a prize can be doubled follows the slot's kind, not what is paid: slot 2 pays coins
    // that can be doubled, while slot 3 with its skin owned pays 400 that cannot.
    const Case table[] = {
        {0, false, 100, 0, -1, true}, {1, false, 0, 2, -1, true},   {2, false, 300, 0, -1, true},
        {3, false, 0, 0, 5, false},   {3, true, 400, 0, -1, false}, {4, false, 0, 0, 16, false},
        {4, true, 500, 0, -1, false}, {5, false, 600, 0, -1, true},
    };
    for (const Case& c : table) {
        for (int skin : {5, 16}) {
            if (c.skinsOwned) {
                GameConfig::UnlockSkin(skin);
            } else {
                GameConfig::LockSkin(skin);
            }
        }
        const SpinRules::Prize p = SpinRules::PrizeOf(wheel, c.slot);
        EXPECT_EQ(p.coins, c.coins) << "slot " << c.slot;
        EXPECT_EQ(p.hearts, c.hearts) << "slot " << c.slot;
        EXPECT_EQ(p.skin, c.skin) << "slot " << c.slot;
        EXPECT_EQ(p.doublable, c.doublable) << "slot " << c.slot;
    }
}

TEST_F(DailyRewardsTest, AFreeSpinIsWrittenWhenItStartsAndThePrizeIsPaidOnce) {
    const SpinRules::Wheel wheel;
    const EpochSeconds ten = Local("2027-03-28 10:00:00");
    EXPECT_EQ(SpinRules::SecondsToFreeSpin(ten), 0);
    ASSERT_TRUE(SpinRules::StartTurn(wheel, 2, true, ten));
    // The popup closed mid-turn (or the process killed): no second free spin, the prize waits.
    EXPECT_FALSE(SpinRules::StartTurn(wheel, 2, true, ten + 60));
    EXPECT_EQ(SpinRules::PendingSlot(), 2);
    const float gold = GameConfig::Gold();
    const auto paid = SpinRules::PayPending(wheel, 2);
    ASSERT_TRUE(paid);
    EXPECT_EQ(GameConfig::Gold() - gold, 4000);
    // The first payment cleared the pending slot, so a second collect finds nothing to pay.
    EXPECT_FALSE(SpinRules::PayPending(wheel, 1));
    EXPECT_FALSE(SpinRules::StartTurn(wheel, 2, true, ten + 60));
    // A turn that is not free ignores the two-hour wait and does not restart it. The countdown
    // below still runs from 10:00: 7200 - 1800 = 5400 seconds, or 01:30:00.
    EXPECT_TRUE(SpinRules::StartTurn(wheel, 1, false, ten + 60));  // by video
    ASSERT_TRUE(SpinRules::PayPending(wheel, 1));
    // One free turn and one by video; the two refused starts are not counted.
    EXPECT_EQ(GameConfig::CountSpin(), 2);
    EXPECT_EQ(SpinRules::CountdownText(SpinRules::SecondsToFreeSpin(ten + 1800)), "01:30:00");
    EXPECT_EQ(SpinRules::SecondsToFreeSpin(Local("2027-03-28 11:59:59")), 0);  // shown at 1 s
    EXPECT_EQ(SpinRules::SecondsToFreeSpin(Local("2027-03-28 12:00:00")), 0);
    // A clock moved back a week: the next free spin is at most two hours away.
    EXPECT_EQ(SpinRules::SecondsToFreeSpin(ten - 7 * 24 * kHour), 2 * kHour);
    // An older build's local text and an unreadable one.
    GameConfig::SetTimeSpin("2027-03-28 10:00:00");
    EXPECT_EQ(SpinRules::SecondsToFreeSpin(ten + kHour), kHour);
    // Text that cannot be read as a time counts as no earlier spin, so the player gets the free
    // turn instead of being locked out.
    GameConfig::SetTimeSpin("soon");
    EXPECT_EQ(SpinRules::SecondsToFreeSpin(ten), 0);
}

TEST_F(DailyRewardsTest, MilestonesAreOfferedInOrderOnceReachedEvenIfMissed) {
    const std::array<int, SpinRules::kMilestones> counts = {2, 5, 10, 20};
    struct Case {
        int spins, collected;
        std::optional<int> due;
    };
    // The number collected is also the index of the next milestone, so just that one is compared.
    // With 12 spins and 2 collected, the next needs counts[2] = 10 and is due; with 4 collected no
    // milestone is left, however many spins follow.
    const Case table[] = {
        {1, 0, std::nullopt},  {2, 0, 0},  {3, 0, 0},
        {4, 1, std::nullopt},  {5, 1, 1},  {12, 2, 2},
        {19, 3, std::nullopt}, {20, 3, 3}, {25, 4, std::nullopt},
    };
    for (const Case& c : table) {
        GameConfig::SetCountSpin(c.spins);
        GameConfig::SetCollectedSpincount(c.collected);
        EXPECT_EQ(SpinRules::DueMilestone(counts), c.due) << c.spins << " spins";
    }
}

}  // namespace
}  // namespace ef::game::test
