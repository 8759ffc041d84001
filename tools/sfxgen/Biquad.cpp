/*
 * Filters audio sample by sample with a second-order recursive filter. The setters turn a
 * frequency and resonance into coefficients, which Process applies to the last two inputs and
 * outputs. Setting coefficients leaves that history alone, so a sweep continues mid-sound.
 */
#include "tools/sfxgen/Biquad.hpp"

#include <cmath>
#include <numbers>

namespace ef::sfxgen {
namespace {

struct Angle {
    double cosW;
    double alpha;
};

// At 48000 Hz the frequency is held to 10..21600 Hz; the floor on q keeps the division finite.
Angle AngleFor(double hz, double q, double sampleRate) {
    // Keep the corner safely below Nyquist; a sweep that overshoots would turn the filter unstable.
    const double limited = std::fmin(std::fmax(hz, 10.0), sampleRate * 0.45);
    const double w = 2.0 * std::numbers::pi * limited / sampleRate;
    return {std::cos(w), std::sin(w) / (2.0 * std::fmax(q, 0.1))};
}

}  // namespace

// Dividing by a0 here spares Process a division per sample.
void Biquad::Set(double b0, double b1, double b2, double a0, double a1, double a2) {
    b0_ = b0 / a0;
    b1_ = b1 / a0;
    b2_ = b2 / a0;
    a1_ = a1 / a0;
    a2_ = a2 / a0;
}

void Biquad::SetLowPass(double hz, double q, double sampleRate) {
    const Angle a = AngleFor(hz, q, sampleRate);
    Set((1.0 - a.cosW) / 2.0, 1.0 - a.cosW, (1.0 - a.cosW) / 2.0, 1.0 + a.alpha, -2.0 * a.cosW,
        1.0 - a.alpha);
}

void Biquad::SetHighPass(double hz, double q, double sampleRate) {
    const Angle a = AngleFor(hz, q, sampleRate);
    Set((1.0 + a.cosW) / 2.0, -(1.0 + a.cosW), (1.0 + a.cosW) / 2.0, 1.0 + a.alpha, -2.0 * a.cosW,
        1.0 - a.alpha);
}

void Biquad::SetBandPass(double hz, double q, double sampleRate) {
    const Angle a = AngleFor(hz, q, sampleRate);
    Set(a.alpha, 0.0, -a.alpha, 1.0 + a.alpha, -2.0 * a.cosW, 1.0 - a.alpha);
}

float Biquad::Process(float x) {
    const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    // The older values shift first, or x1_ would be overwritten before x2_ takes it.
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return static_cast<float>(y);
}

void Biquad::Reset() {
    x1_ = x2_ = y1_ = y2_ = 0.0;
}

}  // namespace ef::sfxgen
