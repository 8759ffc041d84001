/*
 * Renders a vowel-like sound from breakpoint lists for pitch and mouth shape. A saw wave at the
 * current pitch is roughened, smoothed and mixed with breath noise, then fed to three parallel
 * band-pass filters whose weighted sum is shaped by the envelope. Both lists must be in ascending
 * time order, since the lookups take the first point at or after the current time.
 */
#include "tools/sfxgen/Voice.hpp"

#include <cmath>
#include <numbers>

#include "tools/sfxgen/Biquad.hpp"
#include "tools/sfxgen/Oscillator.hpp"
#include "tools/sfxgen/Rng.hpp"

namespace ef::sfxgen {
namespace {

constexpr int kFormantUpdateSamples = 16;
constexpr float kFormantGain[3] = {1.0f, 0.55f, 0.3f};
constexpr float kFormantQ[3] = {6.0f, 12.0f, 14.0f};

// Holds the first and last pitch outside the list and uses 150 Hz when it is empty. Between points
// it moves by ratio: halfway from 100 to 200 Hz is about 141 Hz. Pitches must be above zero for
// that.
float PitchAt(const std::vector<Voice::PitchPoint>& points, float t) {
    if (points.empty()) return 150.0f;
    if (t <= points.front().time) return points.front().hz;
    for (size_t i = 1; i < points.size(); ++i) {
        if (t <= points[i].time) {
            const auto& a = points[i - 1];
            const auto& b = points[i];
            const float x = (t - a.time) / std::fmax(b.time - a.time, 1e-6f);
            return a.hz * std::pow(b.hz / a.hz, x);
        }
    }
    return points.back().hz;
}

// Same search as PitchAt(), but each formant moves in a straight line: halfway from kAh to kOo, f1
// is (760 + 320) / 2 = 540 Hz.
Formants VowelAt(const std::vector<Voice::VowelPoint>& points, float t) {
    if (points.empty()) return vowel::kAh;
    if (t <= points.front().time) return points.front().formants;
    for (size_t i = 1; i < points.size(); ++i) {
        if (t <= points[i].time) {
            const auto& a = points[i - 1];
            const auto& b = points[i];
            const float x = (t - a.time) / std::fmax(b.time - a.time, 1e-6f);
            return {a.formants.f1 + (b.formants.f1 - a.formants.f1) * x,
                    a.formants.f2 + (b.formants.f2 - a.formants.f2) * x,
                    a.formants.f3 + (b.formants.f3 - a.formants.f3) * x};
        }
    }
    return points.back().formants;
}

}  // namespace

std::vector<float> Voice::Render(int sampleRate) const {
    const double sr = sampleRate;
    const auto count = static_cast<size_t>(std::ceil(Length() * sr));
    std::vector<float> out(count, 0.0f);
    Oscillator source(Wave::Saw, seed);
    Oscillator growlOsc(Wave::Sine);
    // Derives a different number from the same seed, so the breath noise does not share the
    // source's seed.
    Rng noise(seed * 2654435761u + 1u);
    Biquad formant[3];
    Biquad smooth;  // takes the buzz off the raw saw so the vowels sound less like a kazoo
    smooth.SetLowPass(3800.0, 0.707, sr);

    for (size_t i = 0; i < count; ++i) {
        const auto t = static_cast<float>(i / sr);
        double f0 = PitchAt(pitch, t);
        f0 *= std::pow(2.0,
                       vibratoSemitones * std::sin(2.0 * std::numbers::pi * vibratoHz * t) / 12.0);
        float s = source.Next(f0, sr);
        // The modulator runs at half the current pitch, so alternate cycles of the saw differ in
        // loudness, down to 1 - growl.
        if (growl > 0.0f) s *= 1.0f - growl * (0.5f + 0.5f * growlOsc.Next(f0 * 0.5, sr));
        // Breath is added after the low-pass, so it keeps its high frequencies for the upper
        // formants.
        s = smooth.Process(s) + breath * noise.NextSigned();

        // The filters are retuned every 16 samples, starting with sample 0, so they are set before
        // first use. They keep their memory between updates.
        if (i % kFormantUpdateSamples == 0) {
            const Formants f = VowelAt(vowels, t);
            const float hz[3] = {f.f1, f.f2, f.f3};
            for (int k = 0; k < 3; ++k)
                formant[k].SetBandPass(hz[k] * formantScale, kFormantQ[k], sr);
        }
        float v = 0.0f;
        for (int k = 0; k < 3; ++k) v += formant[k].Process(s) * kFormantGain[k];
        out[i] = v * env.At(t, hold);
    }
    return out;
}

}  // namespace ef::sfxgen
