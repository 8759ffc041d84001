#pragma once
// Deterministic random numbers for noise and humanised timing. The generator must give the
// same stream on every machine and every run, so it is a fixed integer algorithm (xorshift32)
// rather than <random>, whose distributions differ between standard libraries.
#include <cstdint>

namespace ef::sfxgen {

class Rng {
  public:
    explicit Rng(uint32_t seed = 1u);

    uint32_t NextU32();
    // Uniform in [-1, 1).
    float NextSigned();
    // Uniform in [0, 1).
    float NextUnit();

  private:
    uint32_t state_ = 1u;
};

}  // namespace ef::sfxgen
