#pragma once
// StoredTime: the timestamps the daily rules keep in the settings store ("lastDay",
// "TimeSpin", "lastQuest"). They are written as epoch seconds in decimal text; the date-time
// text of older builds ("YYYY-MM-DD HH:MM:SS" or "MM/DD/YYYY HH:MM:SS", optionally with
// AM/PM) is still read, in the zone the key was written in. A value that cannot be read counts
// as "never", and a value in the future (the clock was moved back) is clamped to now and
// stored so, so a period restarts once from now instead of blocking a reward for days.
#include <optional>
#include <string_view>

#include "engine/time/WallClock.hpp"

namespace ef::game {

class StoredTime {
  public:
    enum class LegacyZone { Utc, Local };

    // Absent or unreadable: nullopt. Never later than `now` (a later value is rewritten).
    static std::optional<EpochSeconds> Read(std::string_view key, EpochSeconds now,
                                            LegacyZone legacy);
    static void Write(std::string_view key, EpochSeconds t);

    // The parse used by Read, without the clamp.
    static std::optional<EpochSeconds> Parse(std::string_view text, LegacyZone legacy);
};

}  // namespace ef::game
