#include "tools/sfxgen/Rng.hpp"

namespace ef::sfxgen {

Rng::Rng(uint32_t seed) : state_(seed == 0u ? 0x9E3779B9u : seed) {}

uint32_t Rng::NextU32() {
    uint32_t x = state_;
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    state_ = x;
    return x;
}

float Rng::NextUnit() {
    // 24 bits fit a float mantissa exactly, so the value never rounds up to 1.
    return static_cast<float>(NextU32() >> 8) * (1.0f / 16777216.0f);
}

float Rng::NextSigned() {
    return NextUnit() * 2.0f - 1.0f;
}

}  // namespace ef::sfxgen
