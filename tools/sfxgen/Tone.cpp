/*
 * Synthesises one note sample by sample. Each sample passes from the oscillator, with its pitch
 * bent by glide and vibrato, through the optional filter and saturation, and is then scaled by
 * envelope, gain and tremolo. Oscillator, modulator phase and filter memory are local to the call,
 * so a Tone can be rendered repeatedly with the same result.
 */
#include "tools/sfxgen/Tone.hpp"

#include <cmath>
#include <numbers>

#include "tools/sfxgen/Biquad.hpp"

namespace ef::sfxgen {
namespace {

constexpr int kFilterUpdateSamples = 16;  // filter coefficients are refreshed this often

// Moves by equal ratios, so a glide sounds even: 400 to 1600 Hz is at 800 halfway. Clamping x
// holds the start value before the sweep and the end value after it.
double Sweep(double from, double to, double x) {
    if (to <= 0.0 || from <= 0.0) return from;
    x = std::fmin(std::fmax(x, 0.0), 1.0);
    return from * std::pow(to / from, x);
}

}  // namespace

std::vector<float> Tone::Render(int sampleRate) const {
    const double sr = sampleRate;
    const auto count = static_cast<size_t>(std::ceil(Length() * sr));
    std::vector<float> out(count, 0.0f);

    Oscillator osc(wave, seed);
    double modPhase = 0.0;
    Biquad biquad;
    // By default the glide ends at the release, whereas the filter sweep below runs over the whole
    // note, release included.
    const float glideSeconds = glide > 0.0f ? glide : hold;
    const float filterEnd = filterHzEnd > 0.0f ? filterHzEnd : filterHz;
    const double noteLength = Length();

    for (size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / sr;

        double freq = hzEnd > 0.0f ? Sweep(hz, hzEnd, (t - glideDelay) / glideSeconds) : hz;
        if (vibratoSemitones > 0.0f && t > vibratoDelay) {
            // Depth grows over 0.1 s and the sine starts at zero when the delay ends, so the pitch
            // does not jump.
            const double fadeIn = std::fmin((t - vibratoDelay) / 0.1, 1.0);
            const double lfo = std::sin(2.0 * std::numbers::pi * vibratoHz * (t - vibratoDelay));
            freq *= std::pow(2.0, fadeIn * vibratoSemitones * lfo / 12.0);
        }

        float s = 0.0f;
        if (fmIndex > 0.0f && wave == Wave::Sine) {
            // Sidebands reach about (index + 1) modulator frequencies above the carrier; keep
            // them under Nyquist, or a high bell folds back into a harsh, unrelated whistle.
            const double maxIndex = (0.45 * sr - freq) / (freq * fmRatio) - 1.0;
            // At 44100 Hz, a 2000 Hz carrier with ratio 3.5 allows (19845 - 2000) / 7000 - 1,
            // about 1.55, so an index of 4 is cut to that.
            double index = fmDecay > 0.0f ? fmIndex * std::exp(-t / fmDecay) : fmIndex;
            index = std::fmin(index, std::fmax(maxIndex, 0.0));
            const double mod = index * std::sin(2.0 * std::numbers::pi * modPhase);
            s = static_cast<float>(std::sin(2.0 * std::numbers::pi * osc.Phase() + mod));
            // Called only to advance the phase, after Phase() has been read; the returned sample
            // is dropped.
            osc.Next(freq, sr);
            modPhase += freq * fmRatio / sr;
            modPhase -= std::floor(modPhase);
        } else {
            s = osc.Next(freq, sr, duty);
        }

        if (filter != FilterKind::None) {
            // True for sample 0, so the coefficients are set before the first Process().
            if (i % kFilterUpdateSamples == 0) {
                const double cutoff = Sweep(filterHz, filterEnd, t / noteLength);
                switch (filter) {
                    case FilterKind::LowPass:
                        biquad.SetLowPass(cutoff, q, sr);
                        break;
                    case FilterKind::HighPass:
                        biquad.SetHighPass(cutoff, q, sr);
                        break;
                    case FilterKind::BandPass:
                        biquad.SetBandPass(cutoff, q, sr);
                        break;
                    case FilterKind::None:
                        break;
                }
            }
            s = biquad.Process(s);
        }

        // Dividing by tanh(1 + drive) keeps full scale at 1 while lifting quieter samples: with
        // drive 1, 0.5 becomes about 0.79. It comes before the envelope, so the distortion does
        // not thin out as the note fades.
        if (drive > 0.0f)
            s = static_cast<float>(std::tanh(s * (1.0 + drive)) / std::tanh(1.0 + drive));

        float amp = env.At(static_cast<float>(t), hold) * gain;
        if (tremoloDepth > 0.0f) {
            // The LFO runs 0..1 and only lowers the level: depth 0.4 swings between 0.6 and 1.
            const double lfo = 0.5 + 0.5 * std::sin(2.0 * std::numbers::pi * tremoloHz * t);
            amp *= static_cast<float>(1.0 - tremoloDepth * lfo);
        }
        out[i] = s * amp;
    }
    return out;
}

}  // namespace ef::sfxgen
