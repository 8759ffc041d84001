/*
 * Strips carriage returns from text and draws random numbers from one shared generator, whose
 * fixed starting seed makes the sequence repeatable.
 */
#include "game/core/APIExtension.hpp"

namespace ef::game {
namespace {

std::mt19937& Generator() {
    static std::mt19937 generator(12345u);
    return generator;
}

}  // namespace

std::optional<std::string> APIExtension::CorrectString(std::optional<std::string_view> input) {
    if (!input || input->empty()) return std::nullopt;
    std::string out;
    out.reserve(input->size());
    for (char c : *input)
        if (c != '\r') out.push_back(c);
    return out;
}

int APIExtension::RandomBelow(int bound) {
    // Keeps the distribution's range valid for zero and negative bounds; a bound of 6 gives 0 to
    // 5.
    if (bound <= 1) return 0;
    return std::uniform_int_distribution<int>(0, bound - 1)(Generator());
}

void APIExtension::SeedRandom(uint32_t seed) {
    Generator().seed(seed);
}

}  // namespace ef::game
