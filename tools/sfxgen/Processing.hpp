#pragma once
// Whole-clip processing: echo, clean-up and the final level pass that every shipped file gets.
#include "tools/sfxgen/Clip.hpp"

namespace ef::sfxgen {

// Peak level the finished files are normalised to: -1 dBFS.
inline constexpr float kTargetPeak = 0.891251f;

// Loudest average level a finished file may have: -10 dBFS RMS. A dense sound (a held square
// beep, a droning loop) normalised to the peak target would stand far above the rest.
inline constexpr float kMaxRms = 0.316228f;

struct Levels {
    float peak = 0.0f;  // largest |sample|, 0..1
    float rms = 0.0f;   // root mean square, 0..1
    float dc = 0.0f;    // mean sample value
};

Levels Measure(const Clip& clip);

// Feedback echo (delay in seconds). With wrapped, the echoes of the end ring into the start.
void Echo(Clip& clip, double delaySeconds, float feedback, float wet, bool wrapped);

// Removes offset and sub-audible rumble (high-pass near 20 Hz, then the remaining mean).
void RemoveDc(Clip& clip, bool wrapped);

// Linear fade-in and fade-out at the edges (seconds) so a one-shot starts and stops silently.
void FadeEdges(Clip& clip, double fadeInSeconds, double fadeOutSeconds);

// Scales to the target peak; a silent clip is left silent.
void Normalize(Clip& clip, float peak = kTargetPeak);

// Rounds off the loudest peaks: samples above threshold (a fraction of the clip's own peak)
// are bent smoothly towards that peak, so a mix dominated by drum hits can be normalised
// louder. Sample by sample, so a loop stays seamless.
void SoftLimit(Clip& clip, float threshold);

// Lowers a clip whose RMS is above maxRms to exactly maxRms.
void CapLoudness(Clip& clip, float maxRms = kMaxRms);

// Cuts trailing near-silence (below -70 dBFS) so a one-shot is no longer than it sounds.
void TrimTail(Clip& clip);

// A seamless loop of loopSeconds cut from a longer render, starting at startSeconds (past any
// filter warm-up). The loop's first fadeSeconds blend in what followed its end, so the last
// sample runs straight into the first. source must be at least start + loop + fade long.
Clip CutLoop(const Clip& source, double startSeconds, double loopSeconds, double fadeSeconds);

// The last pass of a one-shot effect: trim, clean, fade the edges, normalise, cap loudness.
void FinishEffect(Clip& clip);
// The last pass of a loop: clean, normalise and cap loudness, keeping the wrap-around
// continuous.
void FinishLoop(Clip& clip);

}  // namespace ef::sfxgen
