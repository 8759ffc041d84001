// The calendar clock, the stored timestamps and the login streak across midnight, new year,
// daylight-saving days, a changed time zone and a clock moved back.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <memory>

#include "engine/store/Prefs.hpp"
#include "engine/time/WallClock.hpp"
#include "game/core/GameConfig.hpp"
#include "game/dailies/LoginStreak.hpp"
#include "game/dailies/StoredTime.hpp"

namespace ef::game::test {
namespace {

constexpr EpochSeconds kHour = 3600;
constexpr EpochSeconds kDay = WallClock::kSecondsPerDay;

EpochSeconds Utc(const char* text) {
    return StoredTime::Parse(text, StoredTime::LegacyZone::Utc).value();
}

class DailyClockTest : public ::testing::Test {
  protected:
    void SetUp() override { Prefs::Install(store_.get()); }
    void TearDown() override {
        WallClock::Reset();
        Prefs::Install(nullptr);
    }
    std::unique_ptr<SettingsStore> store_ = SettingsStore::OpenInMemory();
};

TEST_F(DailyClockTest, LocalMidnightsFollowTheZoneAcrossDaylightSavingDays) {
    struct Case {
        const char* zone;
        const char* utc;  // a moment on the local day
        EpochSeconds dayLength;
        CivilDate localDate;
    };
    const Case table[] = {
        {"UTC", "2026-12-31 23:59:59", 24 * kHour, {2026, 12, 31}},
        {"Europe/Berlin", "2026-03-29 12:00:00", 23 * kHour, {2026, 3, 29}},   // spring forward
        {"Europe/Berlin", "2026-10-25 12:00:00", 25 * kHour, {2026, 10, 25}},  // fall back
        {"Asia/Tokyo", "2026-12-31 16:30:00", 24 * kHour, {2027, 1, 1}},       // already new year
        {"America/New_York", "2027-01-01 03:00:00", 24 * kHour, {2026, 12, 31}},
    };
    for (const Case& c : table) {
        WallClock::SetZone(c.zone);
        const EpochSeconds t = Utc(c.utc);
        EXPECT_EQ(WallClock::LocalDate(t), c.localDate) << c.zone << " " << c.utc;
        EXPECT_EQ(WallClock::NextLocalMidnight(t) - WallClock::LocalMidnight(t), c.dayLength)
            << c.zone << " " << c.utc;
        EXPECT_LE(WallClock::LocalMidnight(t), t);
    }
    EXPECT_EQ(WallClock::DaysBetween({2026, 12, 31}, {2027, 1, 1}), 1);
    EXPECT_EQ(WallClock::DaysBetween({2028, 2, 28}, {2028, 3, 1}), 2);
    WallClock::SetZone("");
    EXPECT_NE(WallClock::ZoneName(), "Asia/Tokyo");
}

TEST_F(DailyClockTest, StoredTimesReadEpochSecondsOldTextAndCountGarbageAsNever) {
    const EpochSeconds now = Utc("2027-01-02 12:00:00");
    struct Case {
        const char* stored;
        std::optional<EpochSeconds> read;
    };
    const Case table[] = {
        {"1798800000", 1798800000},
        {"2027-01-01 08:30:00", Utc("2027-01-01 08:30:00")},  // an older build's text
        {"01/01/2027 08:30:00", Utc("2027-01-01 08:30:00")},
        {"1/1/2027 8:30:00 PM", Utc("2027-01-01 20:30:00")},
        {"2027-01-09 12:00:00", now},  // clock moved back a week: clamped to now
        {"", std::nullopt},
        {"yesterday", std::nullopt},
        {"2027-13-01 00:00:00", std::nullopt},
        {"-5", std::nullopt},
        {"12abc", std::nullopt},
    };
    for (const Case& c : table) {
        Prefs::SetString("lastDay", c.stored);
        EXPECT_EQ(StoredTime::Read("lastDay", now, StoredTime::LegacyZone::Utc), c.read)
            << c.stored;
    }
    Prefs::DeleteKey("lastDay");
    EXPECT_EQ(StoredTime::Read("lastDay", now, StoredTime::LegacyZone::Utc), std::nullopt);
    StoredTime::Write("lastDay", now);
    EXPECT_EQ(Prefs::GetString("lastDay"), std::to_string(now));
}

// Claims one step at `at` and answers the coins and hearts it paid.
std::pair<float, float> ClaimAt(EpochSeconds at, int expectedStep) {
    const float gold = GameConfig::Gold();
    const float hearts = GameConfig::Heart();
    EXPECT_EQ(LoginStreak::Claim(at), expectedStep);
    return {GameConfig::Gold() - gold, GameConfig::Heart() - hearts};
}

TEST_F(DailyClockTest, TheStreakPaysOneStepPerUtcDayAndWrapsAfterSeven) {
    WallClock::SetZone("America/Los_Angeles");  // the streak ignores the local zone
    EpochSeconds t = Utc("2026-12-27 23:59:00");
    const LoginStreak::State first = LoginStreak::Check(t);
    EXPECT_TRUE(first.canClaim);
    EXPECT_EQ(first.highlighted, 0);
    struct Step {
        EpochSeconds advance;  // from the previous claim
        int step;
        float coins, hearts;
    };
    const Step table[] = {
        {0, 1, 2000, 0},    {2 * 60, 2, 5000, 0},    // 23:59 then 00:01: a new UTC day
        {kDay, 3, 0, 3},    {3 * kDay, 4, 4000, 0},  // missed days keep the streak
        {kDay, 5, 5000, 0}, {kDay, 6, 0, 5},        {kDay, 7, 10000, 0},  // across new year
        {kDay, 1, 2000, 0},
    };
    for (const Step& s : table) {
        t += s.advance;
        const auto [coins, hearts] = ClaimAt(t, s.step);
        EXPECT_EQ(coins, s.coins) << "step " << s.step;
        EXPECT_EQ(hearts, s.hearts) << "step " << s.step;
        // A second claim the same UTC day pays nothing.
        EXPECT_EQ(LoginStreak::Claim(t + 30), 0);
        const LoginStreak::State after = LoginStreak::Check(t + 30);
        EXPECT_FALSE(after.canClaim);
        EXPECT_EQ(after.highlighted, s.step - 1);
        for (int i = 0; i < LoginStreak::kSteps; ++i) EXPECT_EQ(after.Claimed(i), i < s.step);
    }
}

TEST_F(DailyClockTest, TheCountdownReachesZeroAtUtcMidnightAndTheClaimReopens) {
    const EpochSeconds claim = Utc("2027-03-28 00:30:05");
    LoginStreak::Check(claim);
    ASSERT_EQ(LoginStreak::Claim(claim), 1);
    const LoginStreak::State s = LoginStreak::Check(claim);
    EXPECT_EQ(s.secondsToNext, 23 * kHour + 29 * 60 + 55);
    EXPECT_EQ(LoginStreak::CountdownText(s.secondsToNext), "23 : 29 : 55");
    EXPECT_EQ(LoginStreak::CountdownText(65), "00 : 01 : 05");
    // The popup left open across midnight: at zero the check offers the next claim.
    const EpochSeconds midnight = claim + s.secondsToNext;
    EXPECT_EQ(LoginStreak::Check(midnight - 1).secondsToNext, 1);
    EXPECT_TRUE(LoginStreak::Check(midnight).canClaim);
}

TEST_F(DailyClockTest, AClockMovedBackOrAnUnreadableLastDayNeverBlocksNorDoubles) {
    const EpochSeconds now = Utc("2027-05-10 09:00:00");
    // Claimed "a week from now" by a clock that was ahead: counts as claimed today.
    Prefs::SetInt("DAYCOUNT", 3);
    StoredTime::Write("lastDay", now + 7 * kDay);
    EXPECT_FALSE(LoginStreak::Check(now).canClaim);
    EXPECT_EQ(LoginStreak::Claim(now), 0);
    EXPECT_EQ(LoginStreak::Check(now).secondsToNext, 15 * kHour);
    EXPECT_EQ(LoginStreak::Claim(now + 15 * kHour), 4);
    // An unreadable value counts as never: the claim is open and the step is kept.
    Prefs::SetString("lastDay", "garbage");
    EXPECT_TRUE(LoginStreak::Check(now + 15 * kHour).canClaim);
    EXPECT_EQ(Prefs::GetInt("DAYCOUNT"), 4);
    EXPECT_EQ(LoginStreak::Claim(now + 15 * kHour), 5);
    // An older build's text.
    Prefs::SetString("lastDay", "2027-05-11 23:00:00");
    EXPECT_FALSE(LoginStreak::Check(Utc("2027-05-11 23:59:59")).canClaim);
    EXPECT_TRUE(LoginStreak::Check(Utc("2027-05-12 00:00:00")).canClaim);
}

// A process killed between the reward and the claim's timestamp leaves neither behind, and
// the claim made after the restart pays once.
TEST_F(DailyClockTest, AClaimKilledMidwayLeavesNothingAndTheRestartPaysOnce) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("ef-dailies-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    const auto file = dir / "settings.db";
    const EpochSeconds now = Utc("2027-06-01 10:00:00");
    {
        auto store = SettingsStore::Open(file).take();
        Prefs::Install(store.get());
        LoginStreak::Check(now);
        Prefs::Install(nullptr);
    }
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto store = SettingsStore::Open(file).take();
        Prefs::Install(store.get());
        Prefs::Transaction t;
        GameConfig::SetGold(GameConfig::Gold() + 2000);
        Prefs::SetInt("DAYCOUNT", 1);
        ::raise(SIGKILL);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    auto store = SettingsStore::Open(file).take();
    Prefs::Install(store.get());
    EXPECT_EQ(GameConfig::Gold(), 0);
    EXPECT_EQ(Prefs::GetInt("DAYCOUNT"), 0);
    EXPECT_EQ(LoginStreak::Claim(now), 1);
    EXPECT_EQ(LoginStreak::Claim(now), 0);
    EXPECT_EQ(GameConfig::Gold(), 2000);
    Prefs::Install(nullptr);
    store.reset();
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace ef::game::test
