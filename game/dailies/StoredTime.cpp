/*
 * Turns stored timestamps into epoch seconds and back. Read fetches the text and hands it to
 * Parse, which tries plain decimal seconds before the two date-time layouts, then checks the
 * result against the caller's clock. Write produces only the decimal form, so an old date-time
 * text disappears once its key is written again.
 */
#include "game/dailies/StoredTime.hpp"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <ctime>
#include <string>

#include "engine/core/Log.hpp"
#include "engine/store/Prefs.hpp"

namespace ef::game {
namespace {

struct Fields {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};

// Checks each field by itself, not the day against its month. Second 60 is let through for leap
// seconds.
bool Valid(const Fields& f) {
    return f.year >= 1970 && f.year <= 9999 && f.month >= 1 && f.month <= 12 && f.day >= 1 &&
           f.day <= 31 && f.hour >= 0 && f.hour <= 23 && f.minute >= 0 && f.minute <= 59 &&
           f.second >= 0 && f.second <= 60;
}

std::optional<Fields> ParseFields(const std::string& text) {
    Fields f;
    int used = 0;
    // The count from %n must equal the text's length, so anything after the seconds rules this
    // layout out.
    if (std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%n", &f.year, &f.month, &f.day, &f.hour,
                    &f.minute, &f.second, &used) == 6 &&
        used == static_cast<int>(text.size())) {
        return Valid(f) ? std::optional(f) : std::nullopt;
    }
    char meridiem[3] = {};
    used = 0;
    // `used` is set after the seconds and again after AM/PM, if that is present. The length check
    // below therefore works with and without the suffix, where sscanf answers 7 or 6.
    const int n =
        std::sscanf(text.c_str(), "%2d/%2d/%4d %2d:%2d:%2d%n %2[AaPpMm]%n", &f.month, &f.day,
                    &f.year, &f.hour, &f.minute, &f.second, &used, meridiem, &used);
    if (n < 6 || used != static_cast<int>(text.size())) return std::nullopt;
    if (n == 7) {
        const bool pm = meridiem[0] == 'P' || meridiem[0] == 'p';
        if (f.hour < 1 || f.hour > 12) return std::nullopt;
        // The remainder turns hour 12 into 0 before the afternoon is added: 12 AM becomes 0, 12 PM
        // becomes 12 and 1 PM becomes 13.
        f.hour = f.hour % 12 + (pm ? 12 : 0);
    }
    return Valid(f) ? std::optional(f) : std::nullopt;
}

}  // namespace

std::optional<EpochSeconds> StoredTime::Parse(std::string_view text, LegacyZone legacy) {
    if (text.empty()) return std::nullopt;
    EpochSeconds seconds = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), seconds);
    // The number must fill the whole text; a date such as "2020-01-02 03:04:05" stops at the first
    // dash and goes on to the date layouts.
    if (ec == std::errc{} && end == text.data() + text.size()) {
        if (seconds < 0) return std::nullopt;
        return seconds;
    }
    const auto f = ParseFields(std::string(text));
    if (!f) return std::nullopt;
    std::tm tm{};
    tm.tm_year = f->year - 1900;
    tm.tm_mon = f->month - 1;
    tm.tm_mday = f->day;
    tm.tm_hour = f->hour;
    tm.tm_min = f->minute;
    tm.tm_sec = f->second;
    // Lets mktime work out whether daylight saving applied at that local time.
    tm.tm_isdst = -1;
    const std::time_t t = legacy == LegacyZone::Utc ? timegm(&tm) : std::mktime(&tm);
    if (t == static_cast<std::time_t>(-1)) return std::nullopt;
    return static_cast<EpochSeconds>(t);
}

std::optional<EpochSeconds> StoredTime::Read(std::string_view key, EpochSeconds now,
                                             LegacyZone legacy) {
    if (!Prefs::HasKey(key)) return std::nullopt;
    const std::string text = Prefs::GetString(key, "");
    const auto t = Parse(text, legacy);
    // The unreadable text stays in the store, so the warning returns at each read until the key is
    // written.
    if (!t) {
        log::Warningf("\"{}\" holds \"{}\", which is not a time; it counts as never", key, text);
        return std::nullopt;
    }
    if (*t > now) {
        // The clock was moved back. Kept as "now", so the period restarts once from here
        // instead of waiting for the future time or being cleared and paid twice.
        log::Warningf("\"{}\" lies {} s in the future (the clock was moved back); it counts as now",
                      key, *t - now);
        Write(key, now);
        return now;
    }
    return *t;
}

void StoredTime::Write(std::string_view key, EpochSeconds t) {
    Prefs::SetString(key, std::to_string(t));
}

}  // namespace ef::game
