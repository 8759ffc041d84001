#pragma once
// One periodic (or noise) signal source. Square and saw are band-limited with polyBLEP
// corrections, so high notes at 22 050 Hz do not fold back into audible whistles.
#include <cstdint>

#include "tools/sfxgen/Rng.hpp"

namespace ef::sfxgen {

enum class Wave { Sine, Square, Saw, Triangle, Noise };

class Oscillator {
  public:
    explicit Oscillator(Wave wave, uint32_t seed = 1u, double startPhase = 0.0);

    // Next sample in [-1, 1] at frequency hz (Hz); duty is the high fraction of a square cycle.
    // Noise ignores hz.
    float Next(double hz, double sampleRate, float duty = 0.5f);

    // Phase in cycles, [0, 1).
    double Phase() const { return phase_; }

  private:
    Wave wave_;
    double phase_ = 0.0;
    Rng rng_;
};

}  // namespace ef::sfxgen
