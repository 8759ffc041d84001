#pragma once
// Second-order filter (the usual audio cookbook forms). Coefficients may be changed while
// running, which is how filter sweeps are made.

namespace ef::sfxgen {

class Biquad {
  public:
    // hz: corner or centre frequency (Hz); q: resonance (0.707 = no peak).
    void SetLowPass(double hz, double q, double sampleRate);
    void SetHighPass(double hz, double q, double sampleRate);
    // Band-pass with 0 dB gain at the centre.
    void SetBandPass(double hz, double q, double sampleRate);

    float Process(float x);
    void Reset();

  private:
    void Set(double b0, double b1, double b2, double a0, double a1, double a2);

    double b0_ = 1.0, b1_ = 0.0, b2_ = 0.0, a1_ = 0.0, a2_ = 0.0;
    double x1_ = 0.0, x2_ = 0.0, y1_ = 0.0, y2_ = 0.0;
};

}  // namespace ef::sfxgen
