#pragma once
// DailyGift: the seven-day gift series of the daily reward popup, one gift per local calendar
// day. "day" counts the gifts taken (0-7, never back). The day of the last gift is kept in
// "FirstDay" (day of the year, 1-366, which older builds and the home screen's due check read)
// and, as the full date, in "FirstDate" (yyyymmdd), which this rule compares: a day of the year
// alone would block the gift taken on 31 December until the next December.
#include <optional>
#include <string_view>

#include "engine/time/WallClock.hpp"

namespace ef::game {

class DailyGift {
  public:
    static constexpr std::string_view kKeyDay = "day";
    static constexpr std::string_view kKeyFirstDay = "FirstDay";
    static constexpr std::string_view kKeyFirstDate = "FirstDate";
    static constexpr int kDays = 7;

    struct Gift {
        int coins = 0;
        int hearts = 0;
        int skin = -1;  // unlocked and selected, or -1
    };
    // The gift of day index d (0-6), plain or with the video, for the skins owned now.
    static Gift GiftOf(int d, bool doubled);

    // Gifts taken so far (0-7).
    static int Taken();
    // The local calendar date of the last gift, if any (from "FirstDate", or an older build's
    // "FirstDay" read as the latest such day not after today).
    static std::optional<CivilDate> LastGiftDate(EpochSeconds now);
    // A gift can be taken now: fewer than seven taken, and none yet today.
    static bool Due(EpochSeconds now);
    // Gives today's gift and records it, in one transaction. Answers the gift, or nullopt when
    // none is due.
    static std::optional<Gift> Claim(EpochSeconds now, bool doubled);

    static int DayOfYear(CivilDate date);
};

}  // namespace ef::game
