#pragma once
// Attack-decay-sustain-release amplitude envelope, all times in seconds.

namespace ef::sfxgen {

struct Adsr {
    float attack = 0.005f;
    float decay = 0.05f;
    float sustain = 0.7f;  // level 0..1 held after the decay
    float release = 0.08f;

    // Level 0..1 at time t (seconds since note-on) for a note held for hold seconds.
    float At(float t, float hold) const;
    // Level while the key is still down.
    float Held(float t) const;
};

}  // namespace ef::sfxgen
