/*
 * Decides from two stored values whether the next streak step is open, and pays it. Claim runs
 * Check again itself, so a caller holding an old State cannot claim twice in one UTC day.
 */
#include "game/dailies/LoginStreak.hpp"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/Log.hpp"
#include "engine/store/Prefs.hpp"
#include "game/core/GameConfig.hpp"
#include "game/dailies/StoredTime.hpp"

namespace ef::game {

LoginStreak::State LoginStreak::Check(EpochSeconds now) {
    State s;
    // The first showing stores now as the last day, yet the claim is open, because a dayCount of 0
    // allows it whatever the date.
    if (!Prefs::HasKey(kKeyLastDay)) {
        Prefs::Transaction t;
        StoredTime::Write(kKeyLastDay, now);
        Prefs::SetInt(kKeyDayCount, 0);
        t.Commit();
    }
    s.dayCount = std::clamp(Prefs::GetInt(kKeyDayCount, 0), 0, kSteps);
    const auto last = StoredTime::Read(kKeyLastDay, now, StoredTime::LegacyZone::Utc);
    // Calendar days, not a 24-hour span: 23:59 then 00:01 is a new day.
    s.canClaim = s.dayCount == 0 || !last || WallClock::UtcDate(*last) < WallClock::UtcDate(now);
    if (!s.canClaim) {
        const EpochSeconds next = WallClock::UtcMidnight(*last) + WallClock::kSecondsPerDay;
        s.secondsToNext = std::max<EpochSeconds>(0, next - now);
    }
    // With 7 steps claimed, an open claim highlights 7 % 7 = 0, the first step. When no claim is
    // open dayCount is at least 1, so dayCount - 1 stays a valid index.
    const int nextIndex = s.dayCount % kSteps;
    s.highlighted = s.canClaim ? nextIndex : s.dayCount - 1;
    return s;
}

int LoginStreak::Claim(EpochSeconds now) {
    if (!Check(now).canClaim) return 0;
    const int last = std::clamp(Prefs::GetInt(kKeyDayCount, 0), 0, kSteps);
    const int step = last >= kSteps ? 1 : last + 1;
    const Reward r = RewardOf(step);
    Prefs::Transaction t;
    if (r.coins) GameConfig::SetGold(GameConfig::Gold() + static_cast<float>(r.coins));
    if (r.hearts) GameConfig::SetHeart(GameConfig::Heart() + static_cast<float>(r.hearts));
    Prefs::SetInt(kKeyDayCount, step);
    StoredTime::Write(kKeyLastDay, now);
    if (!t.Commit()) {
        log::Error("Login streak: the claim could not be saved; nothing was given");
        return 0;
    }
    return step;
}

std::string LoginStreak::CountdownText(EpochSeconds seconds) {
    seconds = std::max<EpochSeconds>(0, seconds);
    // Whole days are dropped: 90000 seconds reads "01 : 00 : 00".
    const EpochSeconds hours = (seconds / 3600) % 24;
    return fmt::format("{:02} : {:02} : {:02}", hours, (seconds / 60) % 60, seconds % 60);
}

}  // namespace ef::game
