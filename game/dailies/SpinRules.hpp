#pragma once
// SpinRules: the rules of the spin wheel that must hold whatever the popup shows: the weighted
// draw, the free spin every two hours ("TimeSpin"), the prize paid exactly once even when the
// popup is closed or the process killed mid-turn, the milestones and what each slot kind pays.
#include <algorithm>
#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/time/WallClock.hpp"

namespace ef::game {

class SpinRules {
  public:
    static constexpr int kSlots = 10;
    static constexpr int kMilestones = 4;
    static constexpr EpochSeconds kFreeSpinPeriod = 2 * 3600;  // seconds (TimeResetSpin)
    static constexpr std::string_view kKeyTimeSpin = "TimeSpin";
    // The slot drawn for a turn that has started but whose prize is not paid yet (-1: none).
    static constexpr std::string_view kKeyPendingSlot = "SpinPendingSlot";
    static constexpr int kSkinSlotFive = 5;
    static constexpr int kSkinSlotSixteen = 16;

    enum class Kind { Coins = 0, Hearts = 1, Placeholder = 2, SkinFive = 3, SkinSixteen = 4 };

    struct Wheel {
        std::vector<int> kinds{0, 1, 0, 4, 1, 1, 0, 1, 0, 3};
        std::vector<int> values{5000, 1, 2000, 10000, 3, 2, 5000, 4, 4000, 10000};
        std::vector<int> weights{1, 20, 20, 100, 12, 18, 9, 6, 12, 1};
    };
    // A remote wheel of the wrong length or with a negative weight or value: the built-in one,
    // with one warning.
    static Wheel Checked(const Wheel& remote);

    // The slot a draw r (0-99) lands on: weights walked in slot order; none covers r: slot 0.
    static int SlotFor(const Wheel& wheel, int r);

    struct Prize {
        int coins = 0;
        int hearts = 0;
        int skin = -1;  // a skin to unlock, or -1
        bool doublable = false;
        int magnetSeconds = 0;  // milestones only
    };
    // What slot pays: a skin slot whose skin is owned, kind 2 and unknown kinds pay coins.
    static Prize PrizeOf(const Wheel& wheel, int slot);

    // Free spins.
    static std::optional<EpochSeconds> LastFreeSpin(EpochSeconds now);
    // Seconds until the next free spin (0: free now).
    static EpochSeconds SecondsToFreeSpin(EpochSeconds now);
    // "{0:00}:{1:00}:{2:00}": hours, minutes, seconds.
    static std::string CountdownText(EpochSeconds seconds);

    // Starting a turn: in one transaction, the free spin's time (when free), "CountSpin" + 1
    // and the drawn slot as the pending prize. Answers false (nothing written) when a free
    // spin is asked for but not due, or a prize is still pending.
    static bool StartTurn(const Wheel& wheel, int slot, bool free, EpochSeconds now);
    static std::optional<int> PendingSlot();
    // Pays the pending prize (times `multiplier` for coins and hearts) and clears it, in one
    // transaction. Answers the prize paid, or nullopt when none was pending.
    static std::optional<Prize> PayPending(const Wheel& wheel, int multiplier);

    // Milestones: the index due for collection, if the spins made have reached it ("at least",
    // so a missed one is still offered), in order.
    static std::optional<int> DueMilestone(const std::array<int, kMilestones>& counts);

    // The four milestones: spins to reach each, its kind (1 coins, 2 hearts, 3 magnet seconds,
    // 4 and 5 a skin, or 10000 and 15000 coins once that skin is owned) and its amount or skin.
    struct Milestones {
        std::array<int, kMilestones> counts{2, 5, 10, 20};
        std::array<int, kMilestones> kinds{1, 2, 4, 5};
        std::array<int, kMilestones> rewards{3000, 3, 14, 8};
        int last() const { return std::max(1, counts.back()); }
    };
    static constexpr int kMilestoneSkinCoins4 = 10000;
    static constexpr int kMilestoneSkinCoins5 = 15000;
    // Remote lists of the wrong length, or counts that are not rising from 1: the built-in
    // milestones, with one warning.
    static Milestones CheckedMilestones(const std::vector<int>& counts,
                                        const std::vector<int>& kinds,
                                        const std::vector<int>& rewards);
    static Prize MilestonePrize(const Milestones& m, int index);
    // Pays the milestone due now and counts it collected ("CollectedSpincount" + 1), in one
    // transaction. Answers the prize paid, or nullopt when none is due.
    static std::optional<Prize> CollectMilestone(const Milestones& m);
};

}  // namespace ef::game
