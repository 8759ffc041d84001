#pragma once
// Ready-made tones shared by the effect and music recipes. Times in seconds, pitches in Hz.
#include <cstdint>

#include "tools/sfxgen/Tone.hpp"

namespace ef::sfxgen {

// Struck envelope: near-instant attack, then a fall to silence over decay seconds.
Adsr Struck(float decay);
Tone Struck(Tone tone, float decay);

// Bright bell or chime (frequency modulation with an inharmonic ratio).
Tone Bell(float hz, float decay, float gain = 1.0f);
// Soft mallet (marimba-like): the overtone dies quickly, the fundamental rings.
Tone Mallet(float hz, float decay, float gain = 1.0f);
// One inharmonic partial of a metal object.
Tone Partial(float hz, float decay, float gain = 1.0f);
// Low body hit whose pitch drops from hz to hzEnd (kick drums, thuds, door slams).
Tone Thud(float hz, float hzEnd, float decay, float gain = 1.0f);
// Filtered noise burst.
Tone NoiseHit(FilterKind filter, float hz, float decay, float q, uint32_t seed, float gain = 1.0f);
// Filtered noise with a swept filter, held for hold seconds (whooshes, rumbles, swishes).
Tone Whoosh(FilterKind filter, float hz, float hzEnd, float attack, float hold, float release,
            float q, uint32_t seed, float gain = 1.0f);

}  // namespace ef::sfxgen
