#pragma once
// APIExtension: small helpers of the services (text clean-up, list shuffling).
#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ef::game {

class APIExtension {
  public:
    // None for a missing or empty input; otherwise the input without any "\r".
    static std::optional<std::string> CorrectString(std::optional<std::string_view> input);

    // Walks from the last index down to 1 and swaps each element with one at a random index
    // strictly below it, so every element leaves its place. `randomBelow(i)` answers a uniform
    // integer in [0, i).
    template <typename T>
    static void Shuffle(std::vector<T>& list, const std::function<int(int)>& randomBelow) {
        for (int i = static_cast<int>(list.size()) - 1; i >= 1; --i) {
            const int j = randomBelow(i);
            using std::swap;
            swap(list[static_cast<size_t>(i)], list[static_cast<size_t>(j)]);
        }
    }
    // Same, with the helpers' own generator (fixed seed unless SeedRandom is called, so
    // headless runs repeat).
    template <typename T>
    static void Shuffle(std::vector<T>& list) {
        Shuffle(list, [](int i) { return RandomBelow(i); });
    }

    static int RandomBelow(int bound);
    static void SeedRandom(uint32_t seed);
};

}  // namespace ef::game
