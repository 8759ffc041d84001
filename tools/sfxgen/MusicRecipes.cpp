// The two music loops. Each is written as bars of patterns for a few instruments, mixed
// with wrap-around so the last bar's tails ring into the first: the files loop without a seam.
#include <string>
#include <string_view>
#include <vector>

#include "tools/sfxgen/Instruments.hpp"
#include "tools/sfxgen/Processing.hpp"
#include "tools/sfxgen/Recipes.hpp"
#include "tools/sfxgen/Sequencer.hpp"

namespace ef::sfxgen::recipe {
namespace {

// Patterns must fill this: 8 steps of 0.5 beat or 16 steps of 0.25 beat both come to 4 beats.
constexpr double kBeatsPerBar = 4.0;
// Fraction of the mix peak above which the (drum) peaks are rounded off before normalising.
constexpr float kLimitKnee = 0.5f;

// How a chord is spelled for the different parts: the pad voicing, and the rolling figure
// (8 eighths) and bass line (8 eighths, or 16 sixteenths for the boss) over it.
struct Chord {
    const char* pad;
    const char* arp;
    const char* bass;
};

// Sets its own glide instead of using Thud, which would spread the pitch drop over half the decay,
// 0.15 s here rather than 0.06 s.
Tone KickDrum() {
    Tone t;
    t.wave = Wave::Sine;
    t.hz = 160.0f;
    t.hzEnd = 45.0f;
    t.glide = 0.06f;
    return Struck(t, 0.3f);
}

Tone SnareDrum(uint32_t seed) {
    return NoiseHit(FilterKind::BandPass, 2400.0f, 0.16f, 0.7f, seed);
}
Tone SnareBody() {
    return Thud(210.0f, 170.0f, 0.08f);
}
Tone ClosedHat(uint32_t seed) {
    return NoiseHit(FilterKind::HighPass, 8000.0f, 0.035f, 0.7f, seed);
}
Tone OpenHat(uint32_t seed) {
    return NoiseHit(FilterKind::HighPass, 7000.0f, 0.22f, 0.7f, seed);
}
Tone Crash(uint32_t seed) {
    return NoiseHit(FilterKind::HighPass, 4500.0f, 1.6f, 0.7f, seed);
}

double BarBeat(int bar) {
    return (bar - 1) * kBeatsPerBar;
}  // bars counted from 1

// ---- "BG": cheerful, C major, 120 beats per minute, 16 bars (32 s). ----

constexpr double kBgTempo = 120.0;
// Sets the clip length and the size of both tables below. A table with fewer entries still
// compiles with null in the gaps, and MusicBg dereferences the chord of each bar.
constexpr int kBgBars = 16;

const Chord kC{"C4+E4+G4", "C4 G4 C5 G4 E5 G4 C5 G4", "C2 . C3 . C2 C2 C3 G2"};
const Chord kG{"B3+D4+G4", "G3 D4 G4 D4 B4 D4 G4 D4", "G2 . G3 . G2 G2 G3 D3"};
const Chord kAm{"A3+C4+E4", "A3 E4 A4 E4 C5 E4 A4 E4", "A2 . A3 . A2 A2 A3 E3"};
const Chord kF{"A3+C4+F4", "F3 C4 F4 C4 A4 C4 F4 C4", "F2 . F3 . F2 F2 F3 C3"};
const Chord kEm{"B3+E4+G4", "E3 B3 E4 B3 G4 B3 E4 B3", "E2 . E3 . E2 E2 E3 B2"};

const Chord* const kBgChords[kBgBars] = {&kC, &kG, &kAm, &kF,  &kC, &kG, &kF, &kG,
                                         &kF, &kG, &kEm, &kAm, &kF, &kG, &kC, &kG};

// Eighth notes, one string per bar (numbered, with its chord).
// clang-format off
constexpr const char* kBgMelody[kBgBars] = {
    "E5 - G5 E5 C5 - E5 G5",    // 1 C
    "D5 - B4 D5 G5 - F5 D5",    // 2 G
    "C5 - E5 A5 - G5 E5 C5",    // 3 Am
    "F5 - A5 - G5 F5 E5 D5",    // 4 F
    "E5 - G5 E5 C6 - B5 A5",    // 5 C
    "G5 - D5 G5 B5 - A5 G5",    // 6 G
    "A5 - F5 A5 C6 - A5 F5",    // 7 F
    "G5 - - - D5 E5 F5 D5",     // 8 G
    "A5 - - C6 - A5 G5 F5",     // 9 F
    "G5 - - B5 - G5 F5 D5",     // 10 G
    "E5 - - G5 - B5 - G5",      // 11 Em
    "A5 - - - C6 - B5 A5",      // 12 Am
    "F5 - A5 - C6 - D6 C6",     // 13 F
    "B5 - G5 - D6 - B5 G5",     // 14 G
    "C6 - G5 - E5 - C5 -",      // 15 C
    "D5 - E5 F5 G5 - . .",      // 16 G
};
// clang-format on

std::vector<Tone> BgLead(float hz, float hold) {
    Tone square;
    square.wave = Wave::Square;
    square.duty = 0.3f;
    square.hz = hz;
    square.hold = hold;
    square.env = Adsr{0.01f, 0.08f, 0.65f, 0.08f};
    square.filter = FilterKind::LowPass;
    square.filterHz = 3200.0f;
    square.vibratoHz = 5.5f;
    square.vibratoSemitones = 0.12f;
    square.vibratoDelay = 0.18f;
    // Copied once the square is complete, so both layers share envelope, vibrato and filter; later
    // edits to square would not reach body.
    Tone body = square;
    body.wave = Wave::Triangle;
    body.gain = 0.6f;
    return {square, body};
}

std::vector<Tone> BgPluck(float hz, float hold) {
    Tone t;
    t.wave = Wave::Triangle;
    t.hz = hz;
    t.hold = hold;
    t.env = Adsr{0.003f, 0.18f, 0.15f, 0.06f};
    Tone edge = t;
    edge.wave = Wave::Square;
    edge.duty = 0.25f;
    edge.filter = FilterKind::LowPass;
    edge.filterHz = 2200.0f;
    edge.filterHzEnd = 700.0f;
    edge.gain = 0.35f;
    return {t, edge};
}

std::vector<Tone> WarmPad(float hz, float hold) {
    std::vector<Tone> layers;
    for (float detune : {1.006f, 0.994f}) {
        Tone t;
        t.wave = Wave::Saw;
        t.hz = hz * detune;
        t.hold = hold;
        t.env = Adsr{0.25f, 0.3f, 0.75f, 0.5f};
        t.filter = FilterKind::LowPass;
        t.filterHz = 1100.0f;
        layers.push_back(t);
    }
    return layers;
}

std::vector<Tone> BgBass(float hz, float hold) {
    Tone t;
    t.wave = Wave::Saw;
    t.hz = hz;
    t.hold = hold;
    t.env = Adsr{0.005f, 0.12f, 0.6f, 0.05f};
    t.filter = FilterKind::LowPass;
    t.filterHz = 1200.0f;
    t.filterHzEnd = 350.0f;
    Tone sub = t;
    sub.wave = Wave::Triangle;
    sub.filter = FilterKind::None;
    return {t, sub};
}

// ---- "BossBG": tense, A minor with a raised seventh, 150 beats per minute, 20 bars (32 s). ----

constexpr double kBossTempo = 150.0;
constexpr int kBossBars = 20;

// The arp has 8 steps and the bass 16, so MusicBossBg plays them with 0.5 and 0.25 beat steps;
// swapping the step sizes would make a bar last 2 or 8 beats.
const Chord kBossAm{"A3+C4+E4", "A4 E5 A4 E5 A4 E5 A4 E5",
                    "A2 A2 A3 A2 A2 A2 A3 A2 A2 A2 A3 A2 A2 A3 A2 A3"};
const Chord kBossF{"A3+C4+F4", "A4 F5 A4 F5 A4 F5 A4 F5",
                   "F2 F2 F3 F2 F2 F2 F3 F2 F2 F2 F3 F2 F2 F3 F2 F3"};
const Chord kBossE{"G#3+B3+E4", "G#4 E5 G#4 E5 G#4 E5 G#4 E5",
                   "E2 E2 E3 E2 E2 E2 E3 E2 E2 E2 E3 E2 E2 E3 E2 E3"};
const Chord kBossG{"G3+B3+D4", "G4 D5 G4 D5 G4 D5 G4 D5",
                   "G2 G2 G3 G2 G2 G2 G3 G2 G2 G2 G3 G2 G2 G3 G2 G3"};
const Chord kBossDm{"A3+D4+F4", "A4 F5 A4 F5 A4 F5 A4 F5",
                    "D2 D2 D3 D2 D2 D2 D3 D2 D2 D2 D3 D2 D2 D3 D2 D3"};
const Chord kBossBb{"Bb3+D4+F4", "Bb4 F5 Bb4 F5 Bb4 F5 Bb4 F5",
                    "Bb1 Bb1 Bb2 Bb1 Bb1 Bb1 Bb2 Bb1 Bb1 Bb1 Bb2 Bb1 Bb1 Bb2 Bb1 Bb2"};

const Chord* const kBossChords[kBossBars] = {
    &kBossAm, &kBossAm, &kBossF,  &kBossE,                                         // intro
    &kBossAm, &kBossF,  &kBossG,  &kBossE, &kBossAm, &kBossF,  &kBossDm, &kBossE,  // theme
    &kBossDm, &kBossAm, &kBossBb, &kBossE, &kBossDm, &kBossAm, &kBossF,  &kBossE,  // climb
};

// Eighth notes, one string per bar (numbered, with its chord); the intro has no melody.
// clang-format off
constexpr const char* kBossMelody[kBossBars] = {
    nullptr,                    // 1 Am
    nullptr,                    // 2 Am
    nullptr,                    // 3 F
    nullptr,                    // 4 E
    "A4 - C5 - E5 - D5 C5",     // 5 Am
    "F5 - E5 - C5 - A4 -",      // 6 F
    "B4 - D5 - G5 - F5 D5",     // 7 G
    "E5 - - - G#4 - B4 -",      // 8 E
    "A4 - E5 - A5 - G5 E5",     // 9 Am
    "F5 - A5 - F5 - E5 C5",     // 10 F
    "D5 - F5 - A5 - F5 D5",     // 11 Dm
    "E5 - D5 - C5 - B4 G#4",    // 12 E
    "D5 - - F5 - - A5 -",       // 13 Dm
    "C6 - - B5 - - A5 -",       // 14 Am
    "Bb5 - - A5 - - F5 -",      // 15 Bb
    "G#5 - - - E5 - - -",       // 16 E
    "F5 - E5 - D5 - F5 -",      // 17 Dm
    "E5 - - - A5 - C6 -",       // 18 Am
    "C6 - B5 - A5 - F5 -",      // 19 F
    "G#5 - - - B5 - - -",       // 20 E
};
// clang-format on

std::vector<Tone> BossLead(float hz, float hold) {
    Tone saw;
    saw.wave = Wave::Saw;
    saw.hz = hz;
    saw.hold = hold;
    saw.env = Adsr{0.008f, 0.1f, 0.7f, 0.1f};
    saw.filter = FilterKind::LowPass;
    saw.filterHz = 2600.0f;
    saw.filterHzEnd = 1400.0f;
    saw.q = 1.3f;
    saw.vibratoHz = 6.0f;
    saw.vibratoSemitones = 0.15f;
    saw.vibratoDelay = 0.15f;
    saw.drive = 0.8f;
    Tone square = saw;
    square.wave = Wave::Square;
    // Slightly sharp of the saw, so the layers drift slowly: 440 Hz against 441.76 Hz beats about
    // 1.8 times a second.
    square.hz = hz * 1.004f;
    square.gain = 0.5f;
    return {saw, square};
}

std::vector<Tone> DarkPad(float hz, float hold) {
    std::vector<Tone> layers;
    for (float detune : {1.007f, 0.993f}) {
        Tone t;
        t.wave = Wave::Saw;
        t.hz = hz * detune;
        t.hold = hold;
        t.env = Adsr{0.2f, 0.2f, 0.8f, 0.4f};
        t.filter = FilterKind::LowPass;
        t.filterHz = 1000.0f;
        t.q = 1.5f;
        // The rate is in Hz and does not follow kBossTempo: 150 beats per minute is 2.5 a second,
        // so a new tempo needs a new rate here.
        t.tremoloHz = 5.0f;  // two pulses per beat
        t.tremoloDepth = 0.35f;
        layers.push_back(t);
    }
    return layers;
}

std::vector<Tone> BossPulse(float hz, float hold) {
    Tone t;
    t.wave = Wave::Square;
    t.duty = 0.2f;
    t.hz = hz;
    t.hold = hold;
    // With no sustain the pulse dies about 0.07 s in, inside the 0.1 s hold that MusicBossBg gives
    // an eighth note.
    t.env = Adsr{0.002f, 0.07f, 0.0f, 0.02f};
    t.filter = FilterKind::LowPass;
    t.filterHz = 2500.0f;
    return {t};
}

std::vector<Tone> BossBass(float hz, float hold) {
    Tone t;
    t.wave = Wave::Saw;
    t.hz = hz;
    t.hold = hold;
    t.env = Adsr{0.003f, 0.06f, 0.5f, 0.03f};
    t.filter = FilterKind::LowPass;
    t.filterHz = 1100.0f;
    t.filterHzEnd = 300.0f;
    t.q = 1.4f;
    t.drive = 0.6f;
    return {t};
}

// The pitch falls by 30%, for example from 220 to 154 Hz, during the first 0.1 s.
Tone Tom(float hz) {
    return Thud(hz, hz * 0.7f, 0.2f);
}

}  // namespace

// Renders each part into its own full-length clip, so that echo can go on the lead alone and
// levels are set at the end. The stems and the mix share one length and rate. That length must be
// a whole number of bars, here 16 * 4 * 60 / 120 = 32 s, or wrapped tails would land off the beat.
Clip MusicBg() {
    const double seconds = kBgBars * kBeatsPerBar * 60.0 / kBgTempo;
    Clip lead(kMusicRate, seconds), pluck(kMusicRate, seconds), pad(kMusicRate, seconds),
        bass(kMusicRate, seconds), drums(kMusicRate, seconds);
    Sequencer leadSeq(lead, kBgTempo), pluckSeq(pluck, kBgTempo), padSeq(pad, kBgTempo),
        bassSeq(bass, kBgTempo), drumSeq(drums, kBgTempo);
    // Legato scales how long a note is held within its steps: a 0.25 s pluck eighth at 0.6 is held
    // for 0.15 s, leaving a gap, while the pad at 0.97 nearly touches the next chord.
    padSeq.SetLegato(0.97f);
    pluckSeq.SetLegato(0.6f);
    bassSeq.SetLegato(0.8f);

    for (int bar = 1; bar <= kBgBars; ++bar) {
        const Chord& chord = *kBgChords[bar - 1];
        const double at = BarBeat(bar);
        // Each bar is a separate Play call, so a dash cannot stretch a note over the bar line.
        leadSeq.Play(BgLead, kBgMelody[bar - 1], at, 0.5);
        pluckSeq.Play(BgPluck, chord.arp, at, 0.5);
        // Three dashes stretch the chord over all four one-beat steps, a 2 s bar held for 1.94 s.
        padSeq.Play(WarmPad, std::string(chord.pad) + " - - -", at, 1.0);
        bassSeq.Play(BgBass, chord.bass, at, 0.5);

        // Odd bars kick on beats 1 and 3; even bars add one on the eighth before beat 3.
        drumSeq.Hit(KickDrum(), bar % 2 == 1 ? "x...x..." : "x..xx...", at, 0.5, 0.9f);
        const bool fill = bar == 8 || bar == 16;
        drumSeq.Hit(SnareDrum(401u), fill ? "..x.x.xx" : "..x...x.", at, 0.5, 0.45f);
        drumSeq.Hit(SnareBody(), fill ? "..x.x.xx" : "..x...x.", at, 0.5, 0.25f);
        // Four sixteenths on beat 4, layered over the eighth-note fill, push the last bar back
        // into bar 1.
        if (bar == 16) drumSeq.Hit(SnareDrum(402u), "............xxxx", at, 0.25, 0.3f);
        // Every fourth bar leaves out the last closed hat, because the open hat below takes that
        // eighth.
        drumSeq.Hit(ClosedHat(403u), bar % 4 == 0 ? "xoxoxox." : "xoxoxoxo", at, 0.5, 0.22f);
        if (bar % 4 == 0) drumSeq.Hit(OpenHat(404u), ".......x", at, 0.5, 0.18f);
    }
    drumSeq.Hit(Crash(405u), "x", BarBeat(1), 1.0, 0.25f);
    drumSeq.Hit(Crash(405u), "x", BarBeat(9), 1.0, 0.25f);

    // Dotted-eighth echo keeps the lead lively without muddying the chords.
    Echo(lead, 0.75 * 60.0 / kBgTempo, 0.3f, 0.28f, true);

    // Mixing comes after the echo, which was applied to the lead stem; echoing the mix would
    // repeat the drums as well.
    Clip mix(kMusicRate, seconds);
    mix.Mix(lead, 0.0, 0.32f);
    mix.Mix(pluck, 0.0, 0.13f);
    mix.Mix(pad, 0.0, 0.06f);
    mix.Mix(bass, 0.0, 0.3f);
    mix.Mix(drums, 0.0, 0.6f);
    // Limiting before the final pass is what gains loudness: a peak of 1 bends to 0.5 + 0.5 *
    // tanh(1), about 0.88, and normalising then lifts everything else with it.
    SoftLimit(mix, kLimitKnee);
    FinishLoop(mix);
    return mix;
}

// Follows the same stages as MusicBg, but in three sections: bars 1 to 4 have no lead or snare,
// bars 5 to 16 drop the pulse, and bars 17 to 20 have both lead and pulse.
Clip MusicBossBg() {
    const double seconds = kBossBars * kBeatsPerBar * 60.0 / kBossTempo;
    Clip lead(kMusicRate, seconds), pulse(kMusicRate, seconds), pad(kMusicRate, seconds),
        bass(kMusicRate, seconds), drums(kMusicRate, seconds);
    Sequencer leadSeq(lead, kBossTempo), pulseSeq(pulse, kBossTempo), padSeq(pad, kBossTempo),
        bassSeq(bass, kBossTempo), drumSeq(drums, kBossTempo);
    padSeq.SetLegato(0.97f);
    pulseSeq.SetLegato(0.5f);
    bassSeq.SetLegato(0.7f);

    for (int bar = 1; bar <= kBossBars; ++bar) {
        const Chord& chord = *kBossChords[bar - 1];
        const double at = BarBeat(bar);
        const bool intro = bar <= 4;
        // Intro bars hold null, and building a string_view from a null pointer is undefined, so
        // the check must stay.
        if (kBossMelody[bar - 1] != nullptr) leadSeq.Play(BossLead, kBossMelody[bar - 1], at, 0.5);
        if (intro || bar >= 17) pulseSeq.Play(BossPulse, chord.arp, at, 0.5, intro ? 1.0f : 0.6f);
        padSeq.Play(DarkPad, std::string(chord.pad) + " - - -", at, 1.0);
        bassSeq.Play(BossBass, chord.bass, at, 0.25);

        drumSeq.Hit(KickDrum(), "x...x...x...x...", at, 0.25, 0.9f);
        if (!intro) {
            drumSeq.Hit(SnareDrum(411u), "....x.......x...", at, 0.25, 0.5f);
            drumSeq.Hit(SnareBody(), "....x.......x...", at, 0.25, 0.3f);
            drumSeq.Hit(ClosedHat(412u), "xoxoxoxoxoxoxoxo", at, 0.25, 0.2f);
        } else {
            drumSeq.Hit(ClosedHat(412u), "x.o.x.o.x.o.x.o.", at, 0.25, 0.2f);
        }
        // Fills close bars 4, 12 and 20, so they lead into the crashes of bars 5, 13 and, round
        // the loop, 1.
        const bool fill = bar == 4 || bar == 12 || bar == 20;
        if (fill) {
            // Bar 4 starts at beat 12, so its toms land on beats 15, 15.25, 15.5 and 15.75,
            // falling from 220 to 110 Hz.
            const double lastBeat = at + 3.0;
            const float toms[] = {220.0f, 180.0f, 140.0f, 110.0f};
            for (int i = 0; i < 4; ++i)
                drumSeq.Hit(Tom(toms[i]), "x", lastBeat + 0.25 * i, 0.25, 0.6f);
        }
    }
    for (int bar : {1, 5, 13}) drumSeq.Hit(Crash(413u), "x", BarBeat(bar), 1.0, 0.25f);

    // Three quarters of a beat is 0.3 s at this tempo; deriving the delay from the tempo keeps the
    // repeats on the sixteenth grid.
    Echo(lead, 0.75 * 60.0 / kBossTempo, 0.25f, 0.25f, true);

    Clip mix(kMusicRate, seconds);
    mix.Mix(lead, 0.0, 0.26f);
    mix.Mix(pulse, 0.0, 0.1f);
    mix.Mix(pad, 0.0, 0.06f);
    mix.Mix(bass, 0.0, 0.28f);
    mix.Mix(drums, 0.0, 0.6f);
    SoftLimit(mix, kLimitKnee);
    FinishLoop(mix);
    return mix;
}

}  // namespace ef::sfxgen::recipe
