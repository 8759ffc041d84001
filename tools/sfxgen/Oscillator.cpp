#include "tools/sfxgen/Oscillator.hpp"

#include <cmath>
#include <numbers>

namespace ef::sfxgen {
namespace {

// Residual that smooths a unit step at phase 0 over one sample on each side (polyBLEP).
double PolyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

}  // namespace

Oscillator::Oscillator(Wave wave, uint32_t seed, double startPhase)
    : wave_(wave), phase_(startPhase - std::floor(startPhase)), rng_(seed) {}

float Oscillator::Next(double hz, double sampleRate, float duty) {
    const double dt = std::fmin(hz / sampleRate, 0.5);
    const double t = phase_;
    double out = 0.0;
    switch (wave_) {
        case Wave::Sine:
            out = std::sin(2.0 * std::numbers::pi * t);
            break;
        case Wave::Triangle:
            out = 1.0 - 4.0 * std::fabs(t - 0.5);
            break;
        case Wave::Saw:
            out = 2.0 * t - 1.0;
            out -= PolyBlep(t, dt);
            break;
        case Wave::Square: {
            const double d = std::fmin(std::fmax(duty, 0.05), 0.95);
            out = t < d ? 1.0 : -1.0;
            out += PolyBlep(t, dt);
            double falling = t - d;
            if (falling < 0.0) falling += 1.0;
            out -= PolyBlep(falling, dt);
            // A narrow pulse has a DC offset of (2d - 1); remove it so envelopes stay centred.
            out -= 2.0 * d - 1.0;
            break;
        }
        case Wave::Noise:
            out = rng_.NextSigned();
            break;
    }
    phase_ += dt;
    if (phase_ >= 1.0) phase_ -= std::floor(phase_);
    return static_cast<float>(out);
}

}  // namespace ef::sfxgen
