#pragma once
// WallClock: the one calendar clock of the game. Every daily rule (login streak, daily gift,
// missions, free spin) and every timestamp the game stores read "now" and calendar days here,
// never from std::time or the C library directly, so tests can set the time and the time zone
// and a rule can be checked across midnight, new year and daylight-saving days.
//
// Times are seconds since 1970-01-01 00:00:00 UTC (EpochSeconds). Local dates follow the
// process's time zone (the TZ environment, or the system's), which tests may replace.
// Use from the main thread: the test zone is process-wide.
#include <compare>
#include <cstdint>
#include <optional>
#include <string>

namespace ef {

using EpochSeconds = std::int64_t;

// A calendar day, without a time zone.
struct CivilDate {
    int year = 1970;
    int month = 1;  // 1-12
    int day = 1;    // 1-31
    auto operator<=>(const CivilDate&) const = default;
};

class WallClock {
  public:
    static constexpr EpochSeconds kSecondsPerDay = 86400;

    // Now, from the system clock unless a test has set it.
    static EpochSeconds UtcNow();
    // The same, in milliseconds (event timestamps).
    static std::int64_t UtcNowMs();

    static CivilDate UtcDate(EpochSeconds t);
    static CivilDate LocalDate(EpochSeconds t);
    // 00:00 UTC of the day t falls on.
    static EpochSeconds UtcMidnight(EpochSeconds t);
    // The first instant of t's local day (00:00 local, or the first existing time after it when
    // a daylight-saving change skips midnight).
    static EpochSeconds LocalMidnight(EpochSeconds t);
    // The first instant of the local day after t's.
    static EpochSeconds NextLocalMidnight(EpochSeconds t);
    // Seconds east of UTC at t in the local zone (changes across daylight-saving days).
    static EpochSeconds LocalOffset(EpochSeconds t);
    // Whole calendar days from a to b (negative when b is earlier).
    static std::int64_t DaysBetween(CivilDate a, CivilDate b);
    // The zone in use: the test zone, the TZ environment, or "localtime".
    static std::string ZoneName();

    // For tests: a fixed now (nullopt returns to the system clock), moving it, and an IANA
    // zone ("Europe/Berlin"; empty returns to the process's own).
    static void SetNow(std::optional<EpochSeconds> now);
    static void Advance(EpochSeconds seconds);
    static void SetZone(const std::string& zone);
    // Back to the system clock and the process's own zone.
    static void Reset();

  private:
    static inline std::optional<EpochSeconds> fixedNow_;
    static inline std::string zone_;
};

}  // namespace ef
