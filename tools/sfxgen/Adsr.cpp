#include "tools/sfxgen/Adsr.hpp"

namespace ef::sfxgen {

float Adsr::Held(float t) const {
    if (t < 0.0f) return 0.0f;
    if (t < attack) return t / attack;
    const float sinceAttack = t - attack;
    if (sinceAttack < decay) {
        // Squared fall sounds like a natural decay and keeps the slope continuous at sustain.
        const float x = 1.0f - sinceAttack / decay;
        return sustain + (1.0f - sustain) * x * x;
    }
    return sustain;
}

float Adsr::At(float t, float hold) const {
    if (t < hold) return Held(t);
    const float startLevel = Held(hold);
    const float sinceRelease = t - hold;
    if (release <= 0.0f || sinceRelease >= release) return 0.0f;
    const float x = 1.0f - sinceRelease / release;
    return startLevel * x * x;
}

}  // namespace ef::sfxgen
