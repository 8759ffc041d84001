#pragma once
// A small vowel synthesiser for the characters' cheers and groans: a buzzing source (the
// "vocal cords") through three resonances (the formants) that glide from vowel to vowel.
#include <cstdint>
#include <vector>

#include "tools/sfxgen/Adsr.hpp"

namespace ef::sfxgen {

struct Formants {
    float f1 = 700.0f;  // Hz
    float f2 = 1200.0f;
    float f3 = 2500.0f;
};

struct Voice {
    struct PitchPoint {
        float time;  // seconds
        float hz;
    };
    struct VowelPoint {
        float time;  // seconds
        Formants formants;
    };

    float hold = 0.5f;  // seconds before the envelope's release
    Adsr env{0.03f, 0.1f, 0.85f, 0.15f};
    std::vector<PitchPoint> pitch;   // breakpoints, interpolated in octaves
    std::vector<VowelPoint> vowels;  // breakpoints, interpolated linearly
    float formantScale = 1.0f;       // shorter (>1) or longer (<1) vocal tract
    float breath = 0.05f;            // noise mixed into the source, 0..1
    float growl = 0.0f;              // rough half-pitch modulation, 0..1
    float vibratoSemitones = 0.15f;
    float vibratoHz = 5.5f;
    uint32_t seed = 7u;

    float Length() const { return hold + env.release; }
    std::vector<float> Render(int sampleRate) const;
};

// Typical formants of a few vowels (adult male; scale for other voices).
namespace vowel {
inline constexpr Formants kEe{280.0f, 2250.0f, 2900.0f};  // "y" / "ee"
inline constexpr Formants kEh{530.0f, 1850.0f, 2500.0f};  // "e" in "yes"
inline constexpr Formants kAe{690.0f, 1650.0f, 2450.0f};  // "a" in "yeah"
inline constexpr Formants kAh{760.0f, 1150.0f, 2450.0f};  // "a" in "father"
inline constexpr Formants kOh{500.0f, 850.0f, 2400.0f};   // "o"
inline constexpr Formants kOo{320.0f, 800.0f, 2300.0f};   // "oo"
inline constexpr Formants kUh{600.0f, 1200.0f, 2400.0f};  // "u" in "ugh"
}  // namespace vowel

}  // namespace ef::sfxgen
