/*
 * Holds the wheel's rules as functions without any state of their own: what must survive between
 * calls lives in the settings store and GameConfig. A drawn slot goes to StartTurn, which stores
 * it as pending, and PayPending later works the prize out again from that stored slot. The
 * progress milestones run beside this, reading the spin count that StartTurn raises. Wheel lists
 * are indexed without a bounds check, so a wheel has to pass Checked before the other functions
 * get it.
 */
#include "game/dailies/SpinRules.hpp"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/Log.hpp"
#include "engine/store/Prefs.hpp"
#include "game/core/GameConfig.hpp"
#include "game/dailies/StoredTime.hpp"

namespace ef::game {

// Accepts or refuses the wheel as a whole and never mixes remote and built-in lists, since entry i
// of all three describes one slot. Kinds are not range-checked here because PrizeOf pays an
// unknown kind in coins.
SpinRules::Wheel SpinRules::Checked(const Wheel& remote) {
    const auto size = static_cast<size_t>(kSlots);
    const bool negative =
        std::any_of(remote.weights.begin(), remote.weights.end(), [](int w) { return w < 0; }) ||
        std::any_of(remote.values.begin(), remote.values.end(), [](int v) { return v < 0; });
    if (remote.kinds.size() == size && remote.values.size() == size &&
        remote.weights.size() == size && !negative) {
        return remote;
    }
    log::Warningf(
        "Spin wheel: the remote wheel has {} kinds, {} values and {} weights{}; it needs {} "
        "of each, none negative, so the built-in wheel is used",
        remote.kinds.size(), remote.values.size(), remote.weights.size(),
        negative ? " with a negative entry" : "", kSlots);
    return Wheel{};
}

// Each slot covers the half-open range from the sum of the weights before it up to that sum plus
// its own weight. With the built-in weights 1, 20, 20, draw 0 gives slot 0, draws 1 to 20 give
// slot 1 and draws 21 to 40 give slot 2.
int SpinRules::SlotFor(const Wheel& wheel, int r) {
    int sum = 0;
    for (int i = 0; i < kSlots; ++i) {
        const int w = wheel.weights[static_cast<size_t>(i)];
        if (w <= 0) continue;
        if (sum <= r && r < sum + w) return i;
        sum += w;
    }
    // Reached when r is negative or not below the sum of the weights, for example a draw of 95 on
    // weights that add up to 90.
    return 0;
}

// Skin ownership is looked up at each call, so the same slot can answer differently later.
// Built-in slot 3 (kind 4, value 10000) gives skin 16 while that is locked and 10000 coins once it
// is owned; neither can be doubled.
SpinRules::Prize SpinRules::PrizeOf(const Wheel& wheel, int slot) {
    const int value = wheel.values[static_cast<size_t>(slot)];
    const auto kind = static_cast<Kind>(wheel.kinds[static_cast<size_t>(slot)]);
    Prize p;
    switch (kind) {
        case Kind::Hearts:
            p.hearts = value;
            p.doublable = true;
            return p;
        case Kind::SkinFive:
        case Kind::SkinSixteen: {
            const int skin = kind == Kind::SkinFive ? kSkinSlotFive : kSkinSlotSixteen;
            if (!GameConfig::IsUnlockedSkin(skin)) {
                p.skin = skin;
                return p;
            }
            p.coins = value;
            return p;
        }
        case Kind::Coins:
        default:
            // Kind 2 and unknown kinds have no prize of their own; they pay their value in
            // coins so a slot never shows a win that gives nothing.
            p.coins = value;
            p.doublable = true;
            return p;
    }
}

// Not a pure read: StoredTime::Read rewrites a stored time that lies in the future.
std::optional<EpochSeconds> SpinRules::LastFreeSpin(EpochSeconds now) {
    return StoredTime::Read(kKeyTimeSpin, now, StoredTime::LegacyZone::Local);
}

// Since the last spin is never later than now, the wait cannot exceed the period. With a spin at
// 1000, the wait at 8000 is 1000 + 7200 - 8000 = 200 seconds; at 8199 one second is left and the
// answer is already 0.
EpochSeconds SpinRules::SecondsToFreeSpin(EpochSeconds now) {
    const auto last = LastFreeSpin(now);
    if (!last) return 0;
    const EpochSeconds left = *last + kFreeSpinPeriod - now;
    // The free button shows once at most one second remains.
    return left <= 1 ? 0 : left;
}

// Hours are not wrapped at a day; 3725 seconds give "01:02:05".
std::string SpinRules::CountdownText(EpochSeconds seconds) {
    seconds = std::max<EpochSeconds>(0, seconds);
    return fmt::format("{:02}:{:02}:{:02}", seconds / 3600, (seconds / 60) % 60, seconds % 60);
}

bool SpinRules::StartTurn(const Wheel& wheel, int slot, bool free, EpochSeconds now) {
    if (slot < 0 || slot >= static_cast<int>(wheel.kinds.size())) return false;
    // The store has room for one pending slot, so a new turn would overwrite a prize that is still
    // owed.
    if (PendingSlot()) return false;
    if (free && SecondsToFreeSpin(now) > 0) return false;
    Prefs::Transaction t;
    // Written when the turn starts: closing the prize panel must not give another free spin.
    if (free) StoredTime::Write(kKeyTimeSpin, now);
    // Video spins count towards the milestones too, but leave the free spin's time as it is.
    GameConfig::SetCountSpin(GameConfig::CountSpin() + 1);
    Prefs::SetInt(kKeyPendingSlot, slot);
    return t.Commit();
}

// A stored value outside 0 to 9 counts as no prize, which also keeps it from being used as an
// index into the wheel's lists.
std::optional<int> SpinRules::PendingSlot() {
    const int slot = Prefs::GetInt(kKeyPendingSlot, -1);
    if (slot < 0 || slot >= kSlots) return std::nullopt;
    return slot;
}

// The multiplier reaches only doublable prizes: 3 hearts with multiplier 2 pay 6, while a skin, or
// the coins paid in place of an owned one, stays as it is.
std::optional<SpinRules::Prize> SpinRules::PayPending(const Wheel& wheel, int multiplier) {
    const auto slot = PendingSlot();
    if (!slot) return std::nullopt;
    Prize p = PrizeOf(wheel, *slot);
    if (p.doublable) {
        p.coins *= multiplier;
        p.hearts *= multiplier;
    }
    Prefs::Transaction t;
    if (p.coins) GameConfig::SetGold(GameConfig::Gold() + static_cast<float>(p.coins));
    if (p.hearts) GameConfig::SetHeart(GameConfig::Heart() + static_cast<float>(p.hearts));
    if (p.skin >= 0) GameConfig::UnlockSkin(p.skin);
    // Cleared in the same transaction as the credit, so a saved payment cannot be followed by a
    // second one for the same turn.
    Prefs::SetInt(kKeyPendingSlot, -1);
    // A failed save gives the same answer as no pending prize, so the caller must not show a win
    // for it.
    if (!t.Commit()) return std::nullopt;
    return p;
}

// The number of milestones already collected is also the index of the next one. With counts 2, 5,
// 10, 20, one collected and 6 spins made, 6 >= 5 makes index 1 due; after all four nothing is due.
std::optional<int> SpinRules::DueMilestone(const std::array<int, kMilestones>& counts) {
    const int collected = GameConfig::CollectedSpincount();
    if (collected < 0 || collected >= kMilestones) return std::nullopt;
    if (GameConfig::CountSpin() >= counts[static_cast<size_t>(collected)]) return collected;
    return std::nullopt;
}

SpinRules::Milestones SpinRules::CheckedMilestones(const std::vector<int>& counts,
                                                   const std::vector<int>& kinds,
                                                   const std::vector<int>& rewards) {
    const auto size = static_cast<size_t>(kMilestones);
    bool ok = counts.size() == size && kinds.size() == size && rewards.size() == size;
    // The length check comes first and `ok` ends the loop, so no list is read past its end. Equal
    // neighbours fail as well: 2, 5, 5, 20 is refused at the third count.
    for (size_t i = 0; ok && i < size; ++i) {
        ok = counts[i] >= 1 && (i == 0 || counts[i] > counts[i - 1]) && rewards[i] >= 0;
    }
    if (!ok) {
        log::Warningf(
            "Spin wheel: the remote milestones ({} counts, {} kinds, {} rewards) need {} of "
            "each, with rising counts from 1, so the built-in milestones are used",
            counts.size(), kinds.size(), rewards.size(), kMilestones);
        return Milestones{};
    }
    Milestones m;
    std::copy(counts.begin(), counts.end(), m.counts.begin());
    std::copy(kinds.begin(), kinds.end(), m.kinds.begin());
    std::copy(rewards.begin(), rewards.end(), m.rewards.begin());
    return m;
}

// For kinds 4 and 5 the reward is a skin number, not an amount. Built-in index 2 (kind 4, reward
// 14) unlocks skin 14, or pays 10000 coins if it is owned. An index out of range is clamped to the
// nearest milestone.
SpinRules::Prize SpinRules::MilestonePrize(const Milestones& m, int index) {
    const auto i = static_cast<size_t>(std::clamp(index, 0, kMilestones - 1));
    const int w = m.rewards[i];
    Prize p;
    switch (m.kinds[i]) {
        case 2:
            p.hearts = w;
            break;
        case 3:
            p.magnetSeconds = w;
            break;
        case 4:
        case 5:
            if (GameConfig::IsUnlockedSkin(w))
                p.coins = m.kinds[i] == 4 ? kMilestoneSkinCoins4 : kMilestoneSkinCoins5;
            else
                p.skin = w;
            break;
        case 1:
        default:
            p.coins = w;
            break;
    }
    return p;
}

// Pays one milestone per call. With 10 spins and none collected, three calls in a row pay the
// built-in milestones 0, 1 and 2.
std::optional<SpinRules::Prize> SpinRules::CollectMilestone(const Milestones& m) {
    const auto due = DueMilestone(m.counts);
    if (!due) return std::nullopt;
    const Prize p = MilestonePrize(m, *due);
    Prefs::Transaction t;
    if (p.coins) GameConfig::SetGold(GameConfig::Gold() + static_cast<float>(p.coins));
    if (p.hearts) GameConfig::SetHeart(GameConfig::Heart() + static_cast<float>(p.hearts));
    if (p.magnetSeconds)
        GameConfig::SetMagnetTime(GameConfig::MagnetTime() + static_cast<float>(p.magnetSeconds));
    if (p.skin >= 0) GameConfig::UnlockSkin(p.skin);
    // Advances together with the credit; saved separately, a milestone could be paid twice or
    // skipped.
    GameConfig::SetCollectedSpincount(*due + 1);
    if (!t.Commit()) {
        log::Error("Spin wheel: the milestone could not be saved; nothing was given");
        return std::nullopt;
    }
    return p;
}

}  // namespace ef::game
