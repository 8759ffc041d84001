#pragma once
// PetCoins: the coins the owned pets produce while the player is away, kept under
// "CoinPetSaved" until collected on the pet page.
//
// Time between two visits is measured on the wall clock (UTC epoch seconds), because the
// reference point ("OpenPetUI", written when the egg hatched, or the page's last closing) may come
// from an earlier run of the process, whose game clock means nothing now. The credited time is
// never below zero (the clock was moved back) and never more than the game time this process
// has run (`sessionSeconds`), which is all the production the rules ever grant between visits: a
// clock moved forward, or a reference from a run long ago, credits at most this run's length.
#include <cstdint>
#include <optional>

#include "engine/time/WallClock.hpp"

namespace ef::game {

class PetsData;

class PetCoins {
  public:
    static constexpr int kFlyInFrom = 1000;    // collections from this amount fly in
    static constexpr int kOwnedProducers = 3;  // pets 0, 1 and 2 produce coins

    // Sum of coinPerSecValues of the producing pets that are owned.
    static int CoinsPerStep(const PetsData& data);
    // Seconds to credit from `since` (nullopt: the start of this run) until `now`.
    static std::int64_t CreditedSeconds(std::optional<EpochSeconds> since, EpochSeconds now,
                                        std::int64_t sessionSeconds);
    // "CoinPetSaved" += coinsPerStep × steps, held to the range of the stored int.
    static void Add(int coinsPerStep, std::int64_t steps);
};

}  // namespace ef::game
