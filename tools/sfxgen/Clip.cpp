/*
 * Builds a mono sound by summing tones, sample buffers or other clips into one buffer sized at
 * construction. Add and AddWrapped render a tone at the clip's rate, then go through Mix or
 * MixWrapped, which turn seconds into sample positions and do not clamp the sums.
 */
#include "tools/sfxgen/Clip.hpp"

#include <cassert>
#include <cmath>

namespace ef::sfxgen {

Clip::Clip(int sampleRate, double seconds)
    : sampleRate_(sampleRate),
      samples_(static_cast<size_t>(std::llround(std::fmax(seconds, 0.0) * sampleRate)), 0.0f) {
    assert(sampleRate > 0);
}

void Clip::Mix(const std::vector<float>& src, double atSeconds, float gain) {
    const long long start = std::llround(atSeconds * sampleRate_);
    const auto size = static_cast<long long>(samples_.size());
    // A negative start skips the head of src: from -3, src[3] lands on sample 0.
    for (size_t i = 0; i < src.size(); ++i) {
        const long long at = start + static_cast<long long>(i);
        if (at < 0) continue;
        if (at >= size) break;
        samples_[static_cast<size_t>(at)] += src[i] * gain;
    }
}

void Clip::MixWrapped(const std::vector<float>& src, double atSeconds, float gain) {
    const auto size = static_cast<long long>(samples_.size());
    if (size == 0) return;
    long long at = std::llround(atSeconds * sampleRate_) % size;
    // % keeps the sign: with size 100, -130 gives -30, and adding size gives 70.
    if (at < 0) at += size;
    for (float s : src) {
        samples_[static_cast<size_t>(at)] += s * gain;
        if (++at == size) at = 0;
    }
}

void Clip::Mix(const Clip& src, double atSeconds, float gain) {
    // Samples are added one to one without resampling, so the rates must match.
    assert(src.sampleRate_ == sampleRate_);
    Mix(src.samples_, atSeconds, gain);
}

void Clip::MixWrapped(const Clip& src, double atSeconds, float gain) {
    assert(src.sampleRate_ == sampleRate_);
    MixWrapped(src.samples_, atSeconds, gain);
}

void Clip::Add(const Tone& tone, double atSeconds, float gain) {
    Mix(tone.Render(sampleRate_), atSeconds, gain);
}

void Clip::AddWrapped(const Tone& tone, double atSeconds, float gain) {
    MixWrapped(tone.Render(sampleRate_), atSeconds, gain);
}

void Clip::Scale(float gain) {
    for (float& s : samples_) s *= gain;
}

}  // namespace ef::sfxgen
