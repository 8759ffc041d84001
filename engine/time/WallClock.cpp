/*
 * "Now" is fixedNow_ when set and the system clock otherwise. UTC days are plain chrono
 * arithmetic, while local days go through the C library and so depend on the process's TZ
 * variable. SetZone rewrites that variable for the whole process, after saving the starting value
 * so that it can be put back.
 */
#include "engine/time/WallClock.hpp"

#include <chrono>
#include <cstdlib>
#include <ctime>

namespace ef {
namespace {

using namespace std::chrono;

// The TZ value the process started with, kept so Reset() can restore it.
struct StartZone {
    bool captured = false;
    bool had = false;
    std::string value;
};
StartZone& Start() {
    static StartZone start;
    return start;
}

void CaptureStartZone() {
    StartZone& s = Start();
    // A second capture would save the zone set by an earlier SetZone call as if it were the
    // original.
    if (s.captured) return;
    s.captured = true;
    if (const char* tz = std::getenv("TZ")) {
        // Tells a TZ that was set but empty from one that was not set at all.
        s.had = true;
        s.value = tz;
    }
}

std::tm LocalTm(EpochSeconds t) {
    const std::time_t time = static_cast<std::time_t>(t);
    std::tm local{};
    localtime_r(&time, &local);
    return local;
}

// The first instant of the local calendar day given by year, month and day (the fields may
// overflow; mktime normalises them).
EpochSeconds StartOfLocalDay(int year, int month, int day) {
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    // Lets mktime work out from the zone's rules whether daylight saving applies on that date.
    local.tm_isdst = -1;
    return static_cast<EpochSeconds>(std::mktime(&local));
}

}  // namespace

EpochSeconds WallClock::UtcNow() {
    if (fixedNow_) return *fixedNow_;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

std::int64_t WallClock::UtcNowMs() {
    if (fixedNow_) return *fixedNow_ * 1000;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

CivilDate WallClock::UtcDate(EpochSeconds t) {
    // floor rounds down, not towards zero, so times before 1970 get the right day: -1 gives
    // 1969-12-31.
    const year_month_day ymd{floor<days>(sys_seconds{seconds{t}})};
    return {static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
            static_cast<int>(static_cast<unsigned>(ymd.day()))};
}

CivilDate WallClock::LocalDate(EpochSeconds t) {
    const std::tm local = LocalTm(t);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

EpochSeconds WallClock::UtcMidnight(EpochSeconds t) {
    // For example, 90000 falls on day 1 and gives 86400.
    return floor<days>(sys_seconds{seconds{t}}).time_since_epoch().count() * kSecondsPerDay;
}

EpochSeconds WallClock::LocalMidnight(EpochSeconds t) {
    const CivilDate d = LocalDate(t);
    return StartOfLocalDay(d.year, d.month, d.day);
}

EpochSeconds WallClock::NextLocalMidnight(EpochSeconds t) {
    const CivilDate d = LocalDate(t);
    // Asks for the next date instead of adding 86400 s, because a local day can last 23 or 25
    // hours. December 32 becomes January 1.
    return StartOfLocalDay(d.year, d.month, d.day + 1);
}

EpochSeconds WallClock::LocalOffset(EpochSeconds t) {
    return LocalTm(t).tm_gmtoff;
}

std::int64_t WallClock::DaysBetween(CivilDate a, CivilDate b) {
    const auto toDays = [](CivilDate d) {
        return sys_days{year{d.year} / month{static_cast<unsigned>(d.month)} /
                        day{static_cast<unsigned>(d.day)}}
            .time_since_epoch()
            .count();
    };
    // Counts dates, so clock changes have no effect: 2024-02-28 to 2024-03-01 is 2.
    return toDays(b) - toDays(a);
}

std::string WallClock::ZoneName() {
    if (!zone_.empty()) return zone_;
    if (const char* tz = std::getenv("TZ")) return tz;
    return "localtime";
}

void WallClock::SetNow(std::optional<EpochSeconds> now) {
    fixedNow_ = now;
}

void WallClock::Advance(EpochSeconds s) {
    // Also freezes a clock that was running: the system time plus s becomes the fixed now.
    fixedNow_ = UtcNow() + s;
}

void WallClock::SetZone(const std::string& zone) {
    CaptureStartZone();
    zone_ = zone;
    if (zone.empty()) {
        const StartZone& s = Start();
        if (s.had) {
            setenv("TZ", s.value.c_str(), 1);
        } else {
            unsetenv("TZ");
        }
    } else {
        setenv("TZ", zone.c_str(), 1);
    }
    // localtime_r need not reread TZ by itself, so the change is applied here.
    tzset();
}

void WallClock::Reset() {
    fixedNow_.reset();
    // TZ is left untouched unless a zone was set; SetZone("") then restores it and empties zone_.
    if (!zone_.empty()) SetZone("");
}

}  // namespace ef
