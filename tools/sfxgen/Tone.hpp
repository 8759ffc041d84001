#pragma once
// One synthesised note: an oscillator shaped by an envelope, an optional pitch glide, vibrato,
// tremolo, frequency modulation (bells) and a swept filter. Every sound of the game is built by
// mixing a handful of these.
#include <cstdint>
#include <vector>

#include "tools/sfxgen/Adsr.hpp"
#include "tools/sfxgen/Oscillator.hpp"

namespace ef::sfxgen {

enum class FilterKind { None, LowPass, HighPass, BandPass };

struct Tone {
    Wave wave = Wave::Sine;
    float hold = 0.1f;  // seconds the note is held; the envelope's release follows
    Adsr env;
    float gain = 1.0f;

    float hz = 440.0f;        // start pitch (Hz)
    float hzEnd = 0.0f;       // pitch reached by the glide (Hz); 0 keeps hz
    float glide = 0.0f;       // seconds the glide takes; 0 = the whole hold
    float glideDelay = 0.0f;  // seconds before the glide starts
    float duty = 0.5f;        // square only

    float vibratoHz = 0.0f;
    float vibratoSemitones = 0.0f;  // depth either side
    float vibratoDelay = 0.0f;      // seconds before vibrato fades in

    float tremoloHz = 0.0f;
    float tremoloDepth = 0.0f;  // 0..1 of the amplitude

    // Frequency modulation of a sine carrier: modulator at hz * fmRatio, index decaying with the
    // time constant fmDecay (seconds; 0 = constant).
    float fmRatio = 0.0f;
    float fmIndex = 0.0f;
    float fmDecay = 0.0f;

    FilterKind filter = FilterKind::None;
    float filterHz = 1000.0f;
    float filterHzEnd = 0.0f;  // 0 keeps filterHz; otherwise swept exponentially over the note
    float q = 0.707f;

    float drive = 0.0f;  // soft saturation amount; 0 = clean
    uint32_t seed = 1u;  // noise stream

    float Length() const { return hold + env.release; }
    std::vector<float> Render(int sampleRate) const;
};

}  // namespace ef::sfxgen
