/*
 * Works out what the owned pets earn per step and for how long, and adds the product to the saved
 * coins without overflow.
 */
#include "game/pets/PetCoins.hpp"

#include <algorithm>
#include <limits>

#include "game/core/GameConfig.hpp"
#include "game/pets/PetsData.hpp"

namespace ef::game {

int PetCoins::CoinsPerStep(const PetsData& data) {
    int sum = 0;
    for (int id = 0; id < std::min(kOwnedProducers, data.Count()); ++id)
        if (GameConfig::IsUnlockedPet(id)) sum += data.Pet(id)->coinPerSecValues;
    return sum;
}

// With a session of 600 s, a reference 90 s ago credits 90, one 40 s ahead credits 0, and one a
// day old credits 600.
std::int64_t PetCoins::CreditedSeconds(std::optional<EpochSeconds> since, EpochSeconds now,
                                       std::int64_t sessionSeconds) {
    const std::int64_t session = std::max<std::int64_t>(0, sessionSeconds);
    if (!since) return session;
    return std::clamp<std::int64_t>(now - *since, 0, session);
}

void PetCoins::Add(int coinsPerStep, std::int64_t steps) {
    if (coinsPerStep <= 0 || steps <= 0) return;
    constexpr std::int64_t kMax = std::numeric_limits<int>::max();
    // Capping steps at kMax keeps the product below 2^62, so it fits 64 bits before it is cut to
    // the int range.
    const std::int64_t add =
        std::min(kMax, static_cast<std::int64_t>(coinsPerStep) * std::min(steps, kMax));
    const std::int64_t saved = std::max<std::int64_t>(0, GameConfig::CoinPetSaved());
    GameConfig::SetCoinPetSaved(static_cast<int>(std::min(kMax, saved + add)));
}

}  // namespace ef::game
