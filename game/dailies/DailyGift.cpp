/*
 * Decides and pays out the daily gift from saved preferences. Claim asks Due, which compares the
 * last gift's date with today, then takes the day index from Taken and the amounts from GiftOf.
 * Dates are local calendar dates, so the next gift falls due at local midnight, not 24 hours after
 * the last one. The writes of a claim share one Prefs transaction.
 */
#include "game/dailies/DailyGift.hpp"

#include <algorithm>

#include "engine/core/Log.hpp"
#include "engine/store/Prefs.hpp"
#include "game/core/GameConfig.hpp"

namespace ef::game {
namespace {

constexpr int kSkinDayOne = 2;
constexpr int kSkinDayFour = 3;
constexpr int kSkinDaySix = 4;

// 5 March 2024 becomes 20240305, so a later date is always a larger number.
int Yyyymmdd(CivilDate d) {
    return d.year * 10000 + d.month * 100 + d.day;
}

}  // namespace

DailyGift::Gift DailyGift::GiftOf(int d, bool doubled) {
    const int times = doubled ? 2 : 1;
    const auto reward = [](int i) { return GameConfig::DailyReward[static_cast<size_t>(i)]; };
    Gift g;
    switch (d) {
        case 0:
        case 3:
            g.coins = reward(d) * times;
            break;
        case 2:
        case 5:
            g.hearts = reward(d) * times;
            break;
        case 1:
        case 4: {
            const int skin = d == 1 ? kSkinDayOne : kSkinDayFour;
            // An owned skin is replaced by coins. If it is not owned, the plain gift of these days
            // is empty.
            if (GameConfig::IsUnlockedSkin(skin)) {
                g.coins = GameConfig::coinDailyIfUnlockSkin * times;
            } else if (doubled) {
                g.skin = skin;  // the skin comes only with the video
            }
            break;
        }
        case 6:
            g.skin = kSkinDaySix;
            // The last day reads two table entries, 6 for coins and 7 for hearts, so DailyReward
            // needs at least eight.
            g.hearts = reward(7) * times;
            g.coins = reward(6) * times;
            break;
        default:
            break;
    }
    return g;
}

int DailyGift::Taken() {
    // Clamping keeps a damaged stored value from producing a day index below 0 or a count above
    // seven.
    return std::clamp(Prefs::GetInt(kKeyDay, 0), 0, kDays);
}

int DailyGift::DayOfYear(CivilDate date) {
    return static_cast<int>(WallClock::DaysBetween({date.year, 1, 1}, date)) + 1;
}

std::optional<CivilDate> DailyGift::LastGiftDate(EpochSeconds now) {
    const int stored = Prefs::GetInt(kKeyFirstDate, 0);
    const CivilDate today = WallClock::LocalDate(now);
    // A missing key reads as 0 and fails this test, which leads on to the "FirstDay" fallback.
    if (stored > 19700000) {
        const CivilDate d{stored / 10000, stored / 100 % 100, stored % 100};
        // A date after today was written by a clock that ran ahead: it counts as today, and is
        // stored so, or the gift would wait for that date.
        if (today < d) {
            Prefs::SetInt(kKeyFirstDate, Yyyymmdd(today));
            return today;
        }
        return d;
    }
    if (!Prefs::HasKey(kKeyFirstDay) || Taken() == 0) return std::nullopt;
    const int doy = Prefs::GetInt(kKeyFirstDay, 0);
    if (doy < 1 || doy > 366) return std::nullopt;
    // An older build's day of the year: the latest such day not after today.
    const int year = doy <= DayOfYear(today) ? today.year : today.year - 1;
    // With today on day 10, a stored 9 belongs to this year and a stored 365 to last year. A
    // stored 366 in a 365-day year is cut to 31 December by the min() below.
    const int days = static_cast<int>(WallClock::DaysBetween({year, 1, 1}, {year, 12, 31})) + 1;
    const std::int64_t jan1 = WallClock::DaysBetween({1970, 1, 1}, {year, 1, 1});
    return WallClock::UtcDate((jan1 + std::min(doy, days) - 1) * WallClock::kSecondsPerDay);
}

bool DailyGift::Due(EpochSeconds now) {
    if (Taken() >= kDays) return false;
    const auto last = LastGiftDate(now);
    return !last || *last < WallClock::LocalDate(now);
}

std::optional<DailyGift::Gift> DailyGift::Claim(EpochSeconds now, bool doubled) {
    if (!Due(now)) return std::nullopt;
    const int d = Taken();
    // Worked out before UnlockSkin runs, because GiftOf gives coins instead once the skin is
    // owned.
    const Gift g = GiftOf(d, doubled);
    const CivilDate today = WallClock::LocalDate(now);
    Prefs::Transaction t;
    if (g.coins) GameConfig::SetGold(GameConfig::Gold() + static_cast<float>(g.coins));
    if (g.hearts) GameConfig::SetHeart(GameConfig::Heart() + static_cast<float>(g.hearts));
    // Tests against -1 rather than for non-zero, since 0 would be a valid index.
    if (g.skin >= 0) {
        GameConfig::UnlockSkin(g.skin);
        GameConfig::SetSelectedSkin(g.skin);
    }
    Prefs::SetInt(kKeyDay, d + 1);
    Prefs::SetInt(kKeyFirstDay, DayOfYear(today));
    Prefs::SetInt(kKeyFirstDate, Yyyymmdd(today));
    if (!t.Commit()) {
        log::Error("Daily gift: the claim could not be saved; nothing was given");
        return std::nullopt;
    }
    return g;
}

}  // namespace ef::game
