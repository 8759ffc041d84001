/*
 * Builds Tone values and leaves rendering to the caller. The struck instruments fill in their
 * source, pitch or filter and gain, then pass the tone through Struck, which sets envelope and
 * hold together. Whoosh bypasses that step because its length comes from the caller.
 */
#include "tools/sfxgen/Instruments.hpp"

namespace ef::sfxgen {

namespace {
constexpr float kStrikeAttack = 0.002f;  // seconds
}

Adsr Struck(float decay) {
    return Adsr{kStrikeAttack, decay, 0.0f, 0.01f};
}

// Overwrites env and hold, so values put there earlier are lost. Hold covers attack plus decay: a
// 0.3 s decay gives 0.302 s.
Tone Struck(Tone tone, float decay) {
    tone.env = Struck(decay);
    tone.hold = kStrikeAttack + decay;
    return tone;
}

Tone Bell(float hz, float decay, float gain) {
    Tone t;
    t.wave = Wave::Sine;
    t.hz = hz;
    t.fmRatio = 3.5f;
    t.fmIndex = 1.6f;
    // The modulation gets 40% of the decay, 0.4 s of a 1 s bell, so the end is plainer than the
    // strike.
    t.fmDecay = decay * 0.4f;
    t.gain = gain;
    return Struck(t, decay);
}

Tone Mallet(float hz, float decay, float gain) {
    Tone t;
    t.wave = Wave::Sine;
    t.hz = hz;
    t.fmRatio = 4.0f;
    t.fmIndex = 1.2f;
    t.fmDecay = 0.03f;
    t.gain = gain;
    return Struck(t, decay);
}

Tone Partial(float hz, float decay, float gain) {
    Tone t;
    t.wave = Wave::Sine;
    t.hz = hz;
    t.gain = gain;
    return Struck(t, decay);
}

Tone Thud(float hz, float hzEnd, float decay, float gain) {
    Tone t;
    t.wave = Wave::Sine;
    t.hz = hz;
    t.hzEnd = hzEnd;
    t.glide = decay * 0.5f;
    t.gain = gain;
    return Struck(t, decay);
}

Tone NoiseHit(FilterKind filter, float hz, float decay, float q, uint32_t seed, float gain) {
    Tone t;
    t.wave = Wave::Noise;
    t.filter = filter;
    t.filterHz = hz;
    t.q = q;
    t.seed = seed;
    t.gain = gain;
    return Struck(t, decay);
}

Tone Whoosh(FilterKind filter, float hz, float hzEnd, float attack, float hold, float release,
            float q, uint32_t seed, float gain) {
    Tone t;
    t.wave = Wave::Noise;
    t.filter = filter;
    t.filterHz = hz;
    t.filterHzEnd = hzEnd;
    t.q = q;
    t.seed = seed;
    t.gain = gain;
    t.hold = hold;
    t.env = Adsr{attack, 0.0f, 1.0f, release};
    return t;
}

}  // namespace ef::sfxgen
