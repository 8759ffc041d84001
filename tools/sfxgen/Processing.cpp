/*
 * Edits whole clips in place, except that CutLoop builds a new one. FinishEffect and FinishLoop
 * chain the smaller steps, several of which rely on Measure for the peak, mean or RMS. Offset
 * removal and fades change the peak, so normalising follows them, and the loudness cap comes last
 * because it may leave the peak below target. Steps that take a wrapped flag can treat the clip as
 * a ring whose end runs into its start.
 */
#include "tools/sfxgen/Processing.hpp"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <numbers>

namespace ef::sfxgen {
namespace {

constexpr double kDcCornerHz = 20.0;
constexpr float kSilence = 0.000316f;     // -70 dBFS
constexpr double kEffectFadeIn = 0.003;   // seconds
constexpr double kEffectFadeOut = 0.015;  // seconds

}  // namespace

Levels Measure(const Clip& clip) {
    Levels levels;
    const auto& s = clip.Samples();
    if (s.empty()) return levels;
    double sum = 0.0, sumSquares = 0.0;
    for (float x : s) {
        levels.peak = std::max(levels.peak, std::fabs(x));
        sum += x;
        sumSquares += static_cast<double>(x) * x;
    }
    levels.dc = static_cast<float>(sum / static_cast<double>(s.size()));
    levels.rms = static_cast<float>(std::sqrt(sumSquares / static_cast<double>(s.size())));
    return levels;
}

// Each sample of line is the dry sound one delay earlier plus the line there times feedback. A
// single 1.0 with feedback 0.3 and wet 0.28 returns as 0.28, 0.084, then about 0.025.
void Echo(Clip& clip, double delaySeconds, float feedback, float wet, bool wrapped) {
    auto& s = clip.Samples();
    const auto delay = static_cast<size_t>(std::llround(delaySeconds * clip.SampleRate()));
    if (delay == 0 || delay >= s.size()) return;
    const std::vector<float> dry = s;
    std::vector<float> line(s.size(), 0.0f);  // the echo signal alone
    // On a loop the first samples need the echoes of the end, so the line runs round twice; the
    // second round starts from the first one's tail.
    const int rounds = wrapped ? 2 : 1;
    for (int round = 0; round < rounds; ++round) {
        for (size_t i = 0; i < s.size(); ++i) {
            float back = 0.0f;
            if (i >= delay) {
                back = dry[i - delay] + line[i - delay] * feedback;
            } else if (wrapped && round > 0) {
                // For 10 samples and a delay of 3, i = 0 reads index 7, filled by the first round.
                const size_t j = i + s.size() - delay;
                back = dry[j] + line[j] * feedback;
            }
            line[i] = back;
        }
    }
    for (size_t i = 0; i < s.size(); ++i) s[i] = dry[i] + line[i] * wet;
}

void RemoveDc(Clip& clip, bool wrapped) {
    auto& s = clip.Samples();
    if (s.empty()) return;
    const double r = std::exp(-2.0 * std::numbers::pi * kDcCornerHz / clip.SampleRate());
    double x1 = 0.0, y1 = 0.0;
    if (wrapped) {
        // Settle the filter on the loop itself so its first samples continue from its last.
        for (float x : s) {
            y1 = x - x1 + r * y1;
            x1 = x;
        }
    }
    for (float& x : s) {
        const double y = x - x1 + r * y1;
        x1 = x;
        y1 = y;
        x = static_cast<float>(y);
    }
    const float mean = Measure(clip).dc;
    for (float& x : s) x -= mean;
}

// The outermost samples are multiplied by 0. In a clip shorter than both fades together, the ramps
// overlap and multiply.
void FadeEdges(Clip& clip, double fadeInSeconds, double fadeOutSeconds) {
    auto& s = clip.Samples();
    const size_t fadeIn =
        std::min(s.size(), static_cast<size_t>(fadeInSeconds * clip.SampleRate()));
    const size_t fadeOut =
        std::min(s.size(), static_cast<size_t>(fadeOutSeconds * clip.SampleRate()));
    for (size_t i = 0; i < fadeIn; ++i) s[i] *= static_cast<float>(i) / static_cast<float>(fadeIn);
    for (size_t i = 0; i < fadeOut; ++i) {
        s[s.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fadeOut);
    }
}

// With peak 0.8 and threshold 0.5 the knee is 0.4, and a 0.8 sample becomes 0.4 + 0.4 * tanh(1),
// about 0.70. Thresholds outside 0 to 1 change nothing, which also keeps room above zero for the
// division.
void SoftLimit(Clip& clip, float threshold) {
    const float peak = Measure(clip).peak;
    if (peak <= 0.0f || threshold <= 0.0f || threshold >= 1.0f) return;
    const float knee = threshold * peak;
    const float room = peak - knee;
    for (float& x : clip.Samples()) {
        const float magnitude = std::fabs(x);
        if (magnitude <= knee) continue;
        // Slope 1 at the knee, flattening out below the old peak.
        const float bent = knee + room * std::tanh((magnitude - knee) / room);
        x = std::copysign(bent, x);
    }
}

void CapLoudness(Clip& clip, float maxRms) {
    const float rms = Measure(clip).rms;
    if (rms > maxRms) clip.Scale(maxRms / rms);
}

void Normalize(Clip& clip, float peak) {
    const float current = Measure(clip).peak;
    if (current <= 0.0f) return;
    clip.Scale(peak / current);
}

// The cut-off is relative to the clip's own peak: a peak of 0.5 gives 0.000158. An all-zero clip
// shrinks to at most the fade-out length.
void TrimTail(Clip& clip) {
    auto& s = clip.Samples();
    const float threshold = Measure(clip).peak * kSilence;
    size_t end = s.size();
    while (end > 0 && std::fabs(s[end - 1]) <= threshold) --end;
    // Keep room for the fade-out so the cut itself is silent.
    end = std::min(s.size(), end + static_cast<size_t>(kEffectFadeOut * clip.SampleRate()));
    s.resize(end);
}

Clip CutLoop(const Clip& source, double startSeconds, double loopSeconds, double fadeSeconds) {
    const int rate = source.SampleRate();
    Clip loop(rate, loopSeconds);
    auto& out = loop.Samples();
    const auto& in = source.Samples();
    const auto start = static_cast<size_t>(std::llround(startSeconds * rate));
    const auto fade = std::min(out.size(), static_cast<size_t>(std::llround(fadeSeconds * rate)));
    assert(start + out.size() + fade <= in.size() && "render is too short to cut this loop");
    // With assertions compiled out, a short source returns the new clip unfilled instead of
    // reading past the end.
    if (start + out.size() + fade > in.size()) return loop;
    for (size_t i = 0; i < out.size(); ++i) out[i] = in[start + i];
    for (size_t i = 0; i < fade; ++i) {
        const float w = static_cast<float>(i) / static_cast<float>(fade);
        // At i = 0 this is wholly the source sample just after the loop's last one, so the wrap is
        // continuous; the weight then moves to the normal start.
        out[i] = in[start + i] * w + in[start + out.size() + i] * (1.0f - w);
    }
    return loop;
}

void FinishEffect(Clip& clip) {
    TrimTail(clip);
    RemoveDc(clip, false);
    FadeEdges(clip, kEffectFadeIn, kEffectFadeOut);
    // The fades shift the mean of a short sound a little; take it out again in the shape of the
    // fade window, so the edges stay at exactly zero.
    Clip window(clip.SampleRate(), 0.0);
    // Fading a clip of ones records the window's shape. A sum of 2 over a window sum of 1000 gives
    // an offset of 0.002, and subtracting it scaled by the window brings the sum to zero.
    window.Samples().assign(clip.Samples().size(), 1.0f);
    FadeEdges(window, kEffectFadeIn, kEffectFadeOut);
    double sum = 0.0, windowSum = 0.0;
    for (size_t i = 0; i < clip.Samples().size(); ++i) {
        sum += clip.Samples()[i];
        windowSum += window.Samples()[i];
    }
    if (windowSum > 0.0) {
        const auto offset = static_cast<float>(sum / windowSum);
        for (size_t i = 0; i < clip.Samples().size(); ++i)
            clip.Samples()[i] -= offset * window.Samples()[i];
    }
    Normalize(clip);
    CapLoudness(clip);
}

void FinishLoop(Clip& clip) {
    // No trim or edge fades here: they would change the loop's length or leave a dip at the seam.
    RemoveDc(clip, true);
    Normalize(clip);
    CapLoudness(clip);
}

}  // namespace ef::sfxgen
