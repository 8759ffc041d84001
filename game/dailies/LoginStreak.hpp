#pragma once
// LoginStreak: the seven-step login streak of the daily popup. One claim per calendar day in
// universal time; missed days do not break the streak, the step only advances by claiming.
// After step 7 the next claim is step 1 again. Kept in "DAYCOUNT" (last claimed step, 0-7)
// and "lastDay" (time of the last claim, or of the first showing).
#include <array>
#include <string_view>

#include "engine/time/WallClock.hpp"

namespace ef::game {

class LoginStreak {
  public:
    static constexpr std::string_view kKeyLastDay = "lastDay";
    static constexpr std::string_view kKeyDayCount = "DAYCOUNT";
    static constexpr int kSteps = 7;

    struct Reward {
        int coins = 0;
        int hearts = 0;
    };
    // Per step 1-7. Steps 3 and 6 give hearts; steps 2 and 5 give the coins the daily gift
    // gives on its skin days when the skin is owned (the streak has no skins to give).
    static constexpr std::array<Reward, kSteps> kRewards = {
        {{2000, 0}, {5000, 0}, {0, 3}, {4000, 0}, {5000, 0}, {0, 5}, {10000, 0}}};

    struct State {
        int dayCount = 0;       // last claimed step, 0-7
        bool canClaim = false;  // a claim is possible now
        // Seconds until the next claim opens (0 when one is open).
        EpochSeconds secondsToNext = 0;
        // Index of the step the highlight sits on (0-6): the step to claim, or the last one.
        int highlighted = 0;
        // Whether step i (0-6) shows its claimed mark. Once step 7 is claimed and the next
        // claim (step 1) is open, a new cycle starts with no marks.
        bool Claimed(int i) const { return !(canClaim && dayCount >= kSteps) && i < dayCount; }
    };

    // Reads the stored streak; on the very first showing stores now in "lastDay".
    static State Check(EpochSeconds now);
    // Claims the next step when one is open: the reward, "DAYCOUNT" and "lastDay" are written
    // in one store transaction. Answers the step claimed (1-7), or 0 when none was open.
    static int Claim(EpochSeconds now);
    static Reward RewardOf(int step) { return kRewards[static_cast<size_t>(step - 1)]; }
    // Hours (not days), minutes and seconds, two digits each: "07 : 05 : 09".
    static std::string CountdownText(EpochSeconds seconds);
};

}  // namespace ef::game
