// The one-shot effects requested by name. Each is a few layered tones; the comments say what
// the layers are meant to be heard as.
#include <string_view>

#include "tools/sfxgen/Instruments.hpp"
#include "tools/sfxgen/Processing.hpp"
#include "tools/sfxgen/Recipes.hpp"
#include "tools/sfxgen/Rng.hpp"
#include "tools/sfxgen/Sequencer.hpp"
#include "tools/sfxgen/Voice.hpp"

namespace ef::sfxgen::recipe {
namespace {

Clip New(double seconds) {
    return Clip(kEffectRate, seconds);
}

Clip Finished(Clip clip) {
    FinishEffect(clip);
    return clip;
}

float Hz(std::string_view note) {
    return Sequencer::NoteHz(note);
}

// Pitched voice-like "yeah": rise, peak, fall; vowels ee -> eh -> ae -> ah.
Voice Cheer(float startHz, float peakHz, float endHz, float scale, float hold) {
    Voice v;
    v.hold = hold;
    v.pitch = {{0.0f, startHz},
               {hold * 0.25f, peakHz},
               {hold * 0.6f, peakHz * 0.95f},
               {hold + 0.1f, endHz}};
    v.vowels = {{0.0f, vowel::kEe},
                {hold * 0.15f, vowel::kEh},
                {hold * 0.4f, vowel::kAe},
                {hold * 0.9f, vowel::kAh}};
    v.formantScale = scale;
    return v;
}

}  // namespace

Clip Button() {
    Clip c = New(0.15);
    // A rounded upward pop with a touch of octave for brightness.
    Tone pop;
    pop.wave = Wave::Sine;
    pop.hz = 520.0f;
    pop.hzEnd = 980.0f;
    pop.glide = 0.035f;
    c.Add(Struck(pop, 0.075f), 0.0);
    Tone octave = pop;
    octave.wave = Wave::Triangle;
    octave.hz *= 2.0f;
    octave.hzEnd *= 2.0f;
    c.Add(Struck(octave, 0.05f), 0.0, 0.25f);
    c.Add(NoiseHit(FilterKind::HighPass, 3000.0f, 0.008f, 0.7f, 11u), 0.0, 0.15f);
    return Finished(c);
}

Clip Click() {
    Clip c = New(0.08);
    // A crisp, dry tick: bright transient, short ping, a little body.
    c.Add(NoiseHit(FilterKind::BandPass, 4200.0f, 0.012f, 1.5f, 21u), 0.0, 0.8f);
    Tone ping;
    ping.hz = 1800.0f;
    ping.hzEnd = 1250.0f;
    ping.glide = 0.02f;
    c.Add(Struck(ping, 0.03f), 0.0, 0.55f);
    c.Add(Thud(320.0f, 220.0f, 0.025f), 0.0, 0.35f);
    return Finished(c);
}

Clip ClickCoinPet() {
    Clip c = New(1.1);
    // A shower of coins: quick rising chimes, each with a coin's two-note ring.
    const char* notes[] = {"E6", "G6", "A6", "B6", "D7", "E7"};
    double at = 0.0;
    for (const char* n : notes) {
        c.Add(Bell(Hz(n), 0.3f), at, 0.55f);
        c.Add(Bell(Hz(n) * 1.5f, 0.18f), at + 0.03, 0.25f);
        at += 0.075;
    }
    c.Add(Bell(Hz("E7"), 0.6f), at, 0.45f);
    c.Add(Whoosh(FilterKind::HighPass, 7000.0f, 0.0f, 0.05f, 0.3f, 0.25f, 0.7f, 31u), 0.05, 0.05f);
    return Finished(c);
}

Clip PlayerSwap() {
    Clip c = New(0.5);
    // Two voices crossing (one falls while the other rises) over a soft whoosh, then a ding.
    c.Add(Whoosh(FilterKind::BandPass, 500.0f, 3000.0f, 0.08f, 0.18f, 0.12f, 1.2f, 41u), 0.0,
          0.35f);
    Tone down;
    down.wave = Wave::Triangle;
    down.hz = 880.0f;
    down.hzEnd = 440.0f;
    down.hold = 0.22f;
    down.env = Adsr{0.01f, 0.05f, 0.8f, 0.06f};
    down.vibratoHz = 9.0f;
    down.vibratoSemitones = 0.3f;
    Tone up = down;
    up.hz = 440.0f;
    up.hzEnd = 880.0f;
    c.Add(down, 0.0, 0.45f);
    c.Add(up, 0.0, 0.45f);
    c.Add(Bell(Hz("E6"), 0.25f), 0.22, 0.4f);
    return Finished(c);
}

Clip JumpFire() {
    Clip c = New(0.3);
    // The boy's jump: a warm square hop with a puff of flame.
    Tone hop;
    hop.wave = Wave::Square;
    hop.duty = 0.35f;
    hop.hz = 260.0f;
    hop.hzEnd = 620.0f;
    hop.glide = 0.14f;
    hop.hold = 0.12f;
    hop.env = Adsr{0.005f, 0.1f, 0.35f, 0.06f};
    hop.filter = FilterKind::LowPass;
    hop.filterHz = 2600.0f;
    hop.filterHzEnd = 1400.0f;
    c.Add(hop, 0.0, 0.6f);
    c.Add(Whoosh(FilterKind::LowPass, 1400.0f, 450.0f, 0.02f, 0.08f, 0.08f, 0.9f, 51u), 0.0, 0.45f);
    return Finished(c);
}

Clip JumpIce() {
    Clip c = New(0.35);
    // The girl's jump: a higher, glassy hop with a frosty sparkle on top.
    Tone hop;
    hop.wave = Wave::Triangle;
    hop.hz = 420.0f;
    hop.hzEnd = 980.0f;
    hop.glide = 0.13f;
    hop.hold = 0.12f;
    hop.env = Adsr{0.005f, 0.1f, 0.4f, 0.06f};
    c.Add(hop, 0.0, 0.7f);
    c.Add(Bell(Hz("E7"), 0.2f), 0.05, 0.2f);
    c.Add(Bell(Hz("B7"), 0.15f), 0.09, 0.12f);
    c.Add(NoiseHit(FilterKind::HighPass, 6500.0f, 0.06f, 0.7f, 61u), 0.0, 0.12f);
    return Finished(c);
}

Clip Jump() {
    Clip c = New(0.55);
    // A spring: a wobbling boing that rises, over the thunk of the coil.
    Tone boing;
    boing.wave = Wave::Triangle;
    boing.hz = 180.0f;
    boing.hzEnd = 430.0f;
    boing.glide = 0.16f;
    boing.hold = 0.36f;
    boing.env = Adsr{0.004f, 0.36f, 0.0f, 0.08f};
    boing.vibratoHz = 14.0f;
    boing.vibratoSemitones = 1.4f;
    c.Add(boing, 0.0, 0.8f);
    Tone twang = boing;
    twang.wave = Wave::Square;
    twang.filter = FilterKind::LowPass;
    twang.filterHz = 1600.0f;
    twang.filterHzEnd = 500.0f;
    c.Add(twang, 0.0, 0.25f);
    c.Add(Thud(130.0f, 60.0f, 0.08f), 0.0, 0.6f);
    return Finished(c);
}

Clip Die() {
    Clip c = New(1.25);
    // A soft pop, then a sad descending "wah wah wah waaah" on a filtered saw.
    c.Add(Whoosh(FilterKind::LowPass, 1500.0f, 300.0f, 0.005f, 0.05f, 0.08f, 0.8f, 71u), 0.0, 0.5f);
    Tone wah;
    wah.wave = Wave::Saw;
    wah.hold = 0.13f;
    wah.env = Adsr{0.01f, 0.04f, 0.8f, 0.04f};
    wah.filter = FilterKind::LowPass;
    wah.filterHz = 450.0f;
    wah.filterHzEnd = 2000.0f;
    wah.q = 3.0f;
    const char* steps[] = {"E4", "D#4", "D4"};
    double at = 0.05;
    for (const char* n : steps) {
        wah.hz = Hz(n);
        c.Add(wah, at, 0.5f);
        at += 0.19;
    }
    Tone last = wah;
    last.hz = Hz("C#4");
    last.hzEnd = Hz("G#3");
    last.glideDelay = 0.2f;
    last.glide = 0.45f;
    last.hold = 0.6f;
    last.env = Adsr{0.01f, 0.1f, 0.8f, 0.2f};
    last.filterHz = 450.0f;
    last.filterHzEnd = 900.0f;
    last.vibratoHz = 6.0f;
    last.vibratoSemitones = 0.35f;
    last.vibratoDelay = 0.15f;
    c.Add(last, at, 0.5f);
    return Finished(c);
}

Clip YeahMale() {
    Clip c = New(0.8);
    c.Mix(Cheer(150.0f, 190.0f, 125.0f, 1.0f, 0.45f).Render(kEffectRate), 0.0);
    return Finished(c);
}

Clip YeahFemale() {
    Clip c = New(0.8);
    Voice v = Cheer(280.0f, 350.0f, 240.0f, 1.18f, 0.42f);
    v.breath = 0.07f;
    c.Mix(v.Render(kEffectRate), 0.0);
    return Finished(c);
}

Clip Yeah() {
    Clip c = New(0.9);
    // A cheerful "yeah!" with a small sparkle of reward behind it.
    c.Mix(Cheer(210.0f, 265.0f, 185.0f, 1.1f, 0.42f).Render(kEffectRate), 0.0);
    c.Add(Bell(Hz("G6"), 0.35f), 0.08, 0.12f);
    c.Add(Bell(Hz("B6"), 0.35f), 0.14, 0.12f);
    c.Add(Bell(Hz("D7"), 0.4f), 0.2, 0.12f);
    return Finished(c);
}

Clip OpenDoor() {
    Clip c = New(1.2);
    // A stone door sliding open under a rising, welcoming chime.
    c.Add(Whoosh(FilterKind::LowPass, 250.0f, 700.0f, 0.1f, 0.4f, 0.25f, 1.0f, 81u), 0.0, 0.5f);
    c.Add(Thud(90.0f, 70.0f, 0.3f), 0.0, 0.3f);
    const char* notes[] = {"C5", "E5", "G5", "C6"};
    double at = 0.08;
    for (const char* n : notes) {
        c.Add(Bell(Hz(n), 0.6f), at, 0.35f);
        c.Add(Mallet(Hz(n), 0.4f), at, 0.3f);
        at += 0.09;
    }
    return Finished(c);
}

Clip CloseDoor() {
    Clip c = New(0.8);
    // A falling chime, then the door settling shut.
    const char* notes[] = {"C6", "G5", "E5", "C5"};
    double at = 0.0;
    for (const char* n : notes) {
        c.Add(Mallet(Hz(n), 0.35f), at, 0.3f);
        at += 0.07;
    }
    c.Add(Whoosh(FilterKind::LowPass, 700.0f, 250.0f, 0.05f, 0.2f, 0.05f, 1.0f, 91u), 0.05, 0.3f);
    c.Add(Thud(120.0f, 55.0f, 0.2f), 0.3, 0.9f);
    c.Add(NoiseHit(FilterKind::LowPass, 600.0f, 0.1f, 0.8f, 92u), 0.3, 0.5f);
    return Finished(c);
}

Clip KeyCollect() {
    Clip c = New(0.8);
    // A bright key jingle: a rising major arpeggio of little bells and a shaken ring.
    const char* notes[] = {"E6", "G#6", "B6", "E7"};
    double at = 0.0;
    for (const char* n : notes) {
        Tone b = Bell(Hz(n), 0.4f);
        b.fmIndex = 2.4f;
        c.Add(b, at, 0.4f);
        at += 0.06;
    }
    Tone jingle = Whoosh(FilterKind::HighPass, 5500.0f, 0.0f, 0.01f, 0.15f, 0.1f, 0.8f, 101u);
    jingle.tremoloHz = 28.0f;
    jingle.tremoloDepth = 0.8f;
    c.Add(jingle, 0.0, 0.12f);
    return Finished(c);
}

Clip BreakCage() {
    Clip c = New(0.9);
    // The key flies (whoosh), strikes the lock (metal clank) and turns it (two clicks).
    c.Add(Whoosh(FilterKind::BandPass, 800.0f, 3200.0f, 0.12f, 0.06f, 0.04f, 1.5f, 111u), 0.0,
          0.5f);
    const double hit = 0.2;
    const float partials[][3] = {{520.0f, 0.35f, 0.6f},
                                 {1340.0f, 0.25f, 0.45f},
                                 {2210.0f, 0.18f, 0.35f},
                                 {3470.0f, 0.12f, 0.25f}};
    for (const auto& p : partials) c.Add(Partial(p[0], p[1]), hit, p[2]);
    c.Add(NoiseHit(FilterKind::BandPass, 2500.0f, 0.05f, 1.0f, 112u), hit, 0.6f);
    Tone turn;
    turn.wave = Wave::Square;
    turn.hz = 1000.0f;
    turn.hzEnd = 700.0f;
    turn.filter = FilterKind::LowPass;
    turn.filterHz = 3000.0f;
    c.Add(Struck(turn, 0.03f), hit + 0.15, 0.3f);
    c.Add(Struck(turn, 0.03f), hit + 0.24, 0.3f);
    return Finished(c);
}

Clip GatCan() {
    Clip c = New(0.5);
    // A lever swinging over: a short wooden ratchet, then the clunk of the end stop.
    for (int i = 0; i < 5; ++i) {
        const double at = i * 0.045;
        c.Add(NoiseHit(FilterKind::BandPass, 2400.0f + i * 120.0f, 0.016f, 4.0f, 121u + i), at,
              0.7f);
        c.Add(Partial(900.0f + i * 40.0f, 0.012f), at, 0.25f);
    }
    c.Add(Thud(170.0f, 90.0f, 0.14f), 0.24, 0.9f);
    c.Add(NoiseHit(FilterKind::LowPass, 800.0f, 0.06f, 0.8f, 127u), 0.24, 0.45f);
    return Finished(c);
}

Clip PushButton() {
    Clip c = New(0.3);
    // A chunky mechanical button: click, thunk, and the softer clack of it seating.
    c.Add(NoiseHit(FilterKind::HighPass, 3000.0f, 0.008f, 0.7f, 131u), 0.0, 0.4f);
    c.Add(Thud(240.0f, 140.0f, 0.07f), 0.0, 0.9f);
    Tone body;
    body.wave = Wave::Square;
    body.hz = 150.0f;
    body.filter = FilterKind::LowPass;
    body.filterHz = 800.0f;
    c.Add(Struck(body, 0.05f), 0.0, 0.3f);
    c.Add(Thud(300.0f, 200.0f, 0.04f), 0.09, 0.35f);
    c.Add(NoiseHit(FilterKind::BandPass, 1800.0f, 0.01f, 2.0f, 132u), 0.09, 0.3f);
    return Finished(c);
}

Clip RockFail() {
    Clip c = New(0.8);
    // A heavy rock landing: low thud, gravelly crunch, a few pebbles scattering.
    c.Add(Thud(85.0f, 35.0f, 0.38f), 0.0, 1.0f);
    Tone crunch = Whoosh(FilterKind::LowPass, 1300.0f, 250.0f, 0.003f, 0.02f, 0.25f, 0.9f, 141u);
    c.Add(crunch, 0.0, 0.7f);
    Rng rng(142u);
    for (int i = 0; i < 7; ++i) {
        const double at = 0.06 + 0.05 * i + 0.02 * rng.NextUnit();
        const float hz = 1500.0f + 1500.0f * rng.NextUnit();
        c.Add(NoiseHit(FilterKind::BandPass, hz, 0.02f, 3.0f, 143u + i), at,
              0.35f * (1.0f - i / 8.0f));
    }
    return Finished(c);
}

Clip SpikeBreak() {
    Clip c = New(0.7);
    // Metal spikes hitting and shattering: a bright clatter and scattered tinkles.
    c.Add(Thud(150.0f, 70.0f, 0.08f), 0.0, 0.45f);
    c.Add(NoiseHit(FilterKind::HighPass, 2000.0f, 0.15f, 0.8f, 151u), 0.0, 0.5f);
    const float partials[][2] = {
        {1850.0f, 0.25f}, {2630.0f, 0.22f}, {3710.0f, 0.18f}, {4980.0f, 0.14f}};
    for (const auto& p : partials) c.Add(Partial(p[0], p[1]), 0.0, 0.22f);
    Rng rng(152u);
    for (int i = 0; i < 5; ++i) {
        const double at = 0.05 + 0.06 * i + 0.02 * rng.NextUnit();
        c.Add(Bell(3000.0f + 2200.0f * rng.NextUnit(), 0.12f), at, 0.22f * (1.0f - i / 6.0f));
    }
    return Finished(c);
}

Clip Diamon() {
    Clip c = New(0.45);
    // The coin: a quick two-note square chirp (B5 -> E6) with a glint on top.
    Tone first;
    first.wave = Wave::Square;
    first.hz = Hz("B5");
    first.hold = 0.06f;
    first.env = Adsr{0.002f, 0.02f, 0.8f, 0.01f};
    first.filter = FilterKind::LowPass;
    first.filterHz = 4200.0f;
    c.Add(first, 0.0, 0.45f);
    Tone second = first;
    second.hz = Hz("E6");
    second.hold = 0.3f;
    second.env = Adsr{0.002f, 0.3f, 0.0f, 0.02f};
    c.Add(second, 0.06, 0.45f);
    c.Add(Bell(Hz("E7"), 0.25f), 0.06, 0.2f);
    return Finished(c);
}

Clip MagnetCollect() {
    Clip c = New(0.8);
    // A power-up: a fast rising arpeggio over an upward sweep, ending in a shimmer.
    Tone sweep;
    sweep.wave = Wave::Sine;
    sweep.hz = 400.0f;
    sweep.hzEnd = 1600.0f;
    sweep.hold = 0.3f;
    sweep.env = Adsr{0.02f, 0.0f, 1.0f, 0.05f};
    c.Add(sweep, 0.0, 0.2f);
    const char* notes[] = {"C5", "E5", "G5", "C6", "E6", "G6"};
    double at = 0.0;
    for (const char* n : notes) {
        Tone note;
        note.wave = Wave::Square;
        note.duty = 0.25f;
        note.hz = Hz(n);
        note.hold = 0.07f;
        note.env = Adsr{0.003f, 0.03f, 0.6f, 0.05f};
        note.filter = FilterKind::LowPass;
        note.filterHz = 5000.0f;
        c.Add(note, at, 0.3f);
        c.Add(Mallet(Hz(n), 0.2f), at, 0.25f);
        at += 0.045;
    }
    Tone shimmer = Bell(Hz("C7"), 0.4f);
    shimmer.vibratoHz = 12.0f;
    shimmer.vibratoSemitones = 0.3f;
    c.Add(shimmer, at, 0.3f);
    return Finished(c);
}

Clip LetterColect() {
    Clip c = New(0.7);
    // A soft two-note mallet "ding-dong" upwards (G5 -> D6), lifted by a faint bell.
    c.Add(Mallet(Hz("G5"), 0.35f), 0.0, 0.6f);
    c.Add(Mallet(Hz("D6"), 0.45f), 0.09, 0.6f);
    c.Add(Bell(Hz("D7"), 0.35f), 0.09, 0.15f);
    return Finished(c);
}

Clip EggCrack() {
    Clip c = New(0.6);
    // Shell cracking in small bursts, then a little pop as it opens.
    const double cracks[][2] = {{0.0, 0.7}, {0.07, 0.5}, {0.12, 0.8}, {0.22, 0.6}, {0.26, 1.0}};
    uint32_t seed = 161u;
    for (const auto& k : cracks) {
        c.Add(NoiseHit(FilterKind::BandPass, 2600.0f, 0.03f, 2.0f, seed++), k[0],
              static_cast<float>(k[1]));
        c.Add(NoiseHit(FilterKind::BandPass, 1500.0f, 0.02f, 3.0f, seed++), k[0] + 0.008,
              static_cast<float>(k[1]) * 0.5f);
        c.Add(Partial(2500.0f, 0.006f), k[0], 0.2f);
    }
    Tone pop;
    pop.hz = 300.0f;
    pop.hzEnd = 900.0f;
    pop.glide = 0.04f;
    c.Add(Struck(pop, 0.09f), 0.34, 0.7f);
    return Finished(c);
}

Clip Win() {
    Clip c = New(2.1);
    // A short brass fanfare (G4 C5 E5 G5 ... E5 G5) landing on a full C major chord.
    auto brass = [](float hz, float hold) {
        Tone t;
        t.wave = Wave::Saw;
        t.hz = hz;
        t.hold = hold;
        t.env = Adsr{0.015f, 0.08f, 0.75f, 0.12f};
        t.filter = FilterKind::LowPass;
        t.filterHz = 900.0f;
        t.filterHzEnd = 2800.0f;
        t.q = 1.2f;
        t.vibratoHz = 5.5f;
        t.vibratoSemitones = 0.12f;
        t.vibratoDelay = 0.2f;
        return t;
    };
    const struct {
        const char* note;
        double at;
        float hold;
    } melody[] = {{"G4", 0.0, 0.11f},  {"C5", 0.13, 0.11f}, {"E5", 0.26, 0.11f},
                  {"G5", 0.39, 0.22f}, {"E5", 0.66, 0.11f}, {"G5", 0.79, 0.75f}};
    for (const auto& m : melody) c.Add(brass(Hz(m.note), m.hold), m.at, 0.5f);
    for (const char* n : {"C4", "E4", "C5", "E5"}) c.Add(brass(Hz(n), 0.75f), 0.79, 0.12f);
    c.Add(Thud(110.0f, 50.0f, 0.3f), 0.79, 0.2f);
    c.Add(NoiseHit(FilterKind::HighPass, 5000.0f, 1.0f, 0.7f, 171u), 0.79, 0.12f);
    Rng rng(172u);
    const char* sparkle[] = {"C7", "G6", "E7", "C7", "G7"};
    for (int i = 0; i < 5; ++i) {
        c.Add(Bell(Hz(sparkle[i]), 0.3f), 0.85 + 0.09 * i + 0.02 * rng.NextUnit(), 0.1f);
    }
    return Finished(c);
}

Clip RandomSfx() {
    Clip c = New(0.1);
    // One step of a random pick: a short pitched blip, lighter than a click.
    Tone blip;
    blip.wave = Wave::Triangle;
    blip.hz = Hz("C6");
    c.Add(Struck(blip, 0.06f), 0.0, 0.8f);
    Tone body;
    body.wave = Wave::Square;
    body.hz = Hz("C5");
    body.filter = FilterKind::LowPass;
    body.filterHz = 3000.0f;
    c.Add(Struck(body, 0.03f), 0.0, 0.2f);
    return Finished(c);
}

Clip Spin() {
    Clip c = New(1.5);
    // A wheel set spinning: a rising whoosh and "vwoop", and ratchet ticks that speed up.
    c.Add(Whoosh(FilterKind::BandPass, 300.0f, 2200.0f, 0.3f, 0.5f, 0.5f, 1.0f, 181u), 0.0, 0.4f);
    Tone vwoop;
    vwoop.hz = 200.0f;
    vwoop.hzEnd = 620.0f;
    vwoop.hold = 0.35f;
    vwoop.env = Adsr{0.03f, 0.2f, 0.5f, 0.12f};
    c.Add(vwoop, 0.0, 0.3f);
    double at = 0.0;
    double gap = 0.12;  // seconds between ticks, shrinking as the wheel speeds up
    int i = 0;
    while (at < 1.3) {
        const float fade = at > 1.0 ? static_cast<float>((1.3 - at) / 0.3) : 1.0f;
        c.Add(NoiseHit(FilterKind::BandPass, 2100.0f, 0.012f, 3.0f, 182u + i), at, 0.5f * fade);
        c.Add(Partial(1250.0f, 0.01f), at, 0.2f * fade);
        at += gap;
        gap = gap * 0.9 > 0.045 ? gap * 0.9 : 0.045;
        ++i;
    }
    return Finished(c);
}

Clip BoxAppear() {
    Clip c = New(0.8);
    // A magical puff, a pop, and sparkles climbing as the boxes arrive.
    c.Add(Whoosh(FilterKind::LowPass, 2200.0f, 400.0f, 0.01f, 0.06f, 0.18f, 0.8f, 191u), 0.0,
          0.45f);
    Tone pop;
    pop.hz = 200.0f;
    pop.hzEnd = 700.0f;
    pop.glide = 0.06f;
    c.Add(Struck(pop, 0.1f), 0.0, 0.6f);
    const char* notes[] = {"C6", "E6", "G6", "C7"};
    double at = 0.06;
    for (const char* n : notes) {
        c.Add(Bell(Hz(n), 0.3f), at, 0.25f);
        at += 0.05;
    }
    return Finished(c);
}

Clip OpenBox() {
    Clip c = New(1.3);
    // A lid popping open, a rush of glitter, and a warm chord for the reward.
    Tone pop;
    pop.hz = 150.0f;
    pop.hzEnd = 500.0f;
    pop.glide = 0.05f;
    c.Add(Struck(pop, 0.08f), 0.0, 0.7f);
    c.Add(NoiseHit(FilterKind::LowPass, 3000.0f, 0.06f, 0.8f, 201u), 0.0, 0.4f);
    const char* notes[] = {"C6", "D6", "E6", "G6", "A6", "C7", "D7", "E7"};
    double at = 0.05;
    for (const char* n : notes) {
        c.Add(Bell(Hz(n), 0.4f), at, 0.22f);
        at += 0.03;
    }
    for (const char* n : {"C5", "E5", "G5", "C6"}) {
        Tone pad;
        pad.wave = Wave::Triangle;
        pad.hz = Hz(n);
        pad.hold = 0.4f;
        pad.env = Adsr{0.05f, 0.1f, 0.8f, 0.45f};
        pad.vibratoHz = 5.0f;
        pad.vibratoSemitones = 0.08f;
        c.Add(pad, 0.1, 0.18f);
    }
    return Finished(c);
}

Clip OpenCard() {
    Clip c = New(0.55);
    // A card flipped over: a paper swish, the flap of it landing, a soft ding.
    c.Add(Whoosh(FilterKind::BandPass, 1500.0f, 5000.0f, 0.02f, 0.07f, 0.05f, 1.2f, 211u), 0.0,
          0.7f);
    c.Add(NoiseHit(FilterKind::BandPass, 800.0f, 0.025f, 1.2f, 212u), 0.1, 0.6f);
    c.Add(Bell(Hz("G6"), 0.3f), 0.11, 0.25f);
    return Finished(c);
}

Clip LevelUp() {
    Clip c = New(1.3);
    // An upgrade: a rising sweep and arpeggio, then a bright sustained major chord.
    Tone sweep;
    sweep.hz = 300.0f;
    sweep.hzEnd = 1200.0f;
    sweep.hold = 0.3f;
    sweep.env = Adsr{0.02f, 0.0f, 1.0f, 0.05f};
    c.Add(sweep, 0.0, 0.2f);
    const char* notes[] = {"C5", "E5", "G5", "C6", "E6", "G6"};
    double at = 0.0;
    for (const char* n : notes) {
        Tone note;
        note.wave = Wave::Square;
        note.duty = 0.5f;
        note.hz = Hz(n);
        note.hold = 0.06f;
        note.env = Adsr{0.003f, 0.02f, 0.7f, 0.04f};
        note.filter = FilterKind::LowPass;
        note.filterHz = 3500.0f;
        c.Add(note, at, 0.3f);
        at += 0.05;
    }
    for (const char* n : {"C6", "E6", "G6"}) {
        Tone chord;
        chord.wave = Wave::Square;
        chord.duty = 0.3f;
        chord.hz = Hz(n);
        chord.hold = 0.4f;
        chord.env = Adsr{0.005f, 0.1f, 0.6f, 0.35f};
        chord.filter = FilterKind::LowPass;
        chord.filterHz = 4000.0f;
        chord.filterHzEnd = 1500.0f;
        chord.vibratoHz = 6.0f;
        chord.vibratoSemitones = 0.15f;
        chord.vibratoDelay = 0.1f;
        c.Add(chord, at + 0.02, 0.22f);
    }
    c.Add(Bell(Hz("C7"), 0.5f), at + 0.02, 0.2f);
    return Finished(c);
}

Clip StartAttack() {
    Clip c = New(0.8);
    // "Fight!": a blade swish, a sword clang on a drum hit, a short low brass stab.
    c.Add(Whoosh(FilterKind::BandPass, 2000.0f, 6000.0f, 0.04f, 0.05f, 0.04f, 1.5f, 221u), 0.0,
          0.6f);
    const double hit = 0.1;
    const float partials[][3] = {{650.0f, 0.4f, 0.5f},
                                 {1720.0f, 0.3f, 0.4f},
                                 {2930.0f, 0.22f, 0.3f},
                                 {4100.0f, 0.15f, 0.2f}};
    for (const auto& p : partials) c.Add(Partial(p[0], p[1]), hit, p[2]);
    c.Add(NoiseHit(FilterKind::HighPass, 3000.0f, 0.04f, 0.7f, 222u), hit, 0.5f);
    c.Add(Thud(110.0f, 50.0f, 0.22f), hit, 0.8f);
    for (const char* n : {"A2", "E3", "A3"}) {
        Tone stab;
        stab.wave = Wave::Saw;
        stab.hz = Hz(n);
        stab.hold = 0.15f;
        stab.env = Adsr{0.01f, 0.1f, 0.6f, 0.15f};
        stab.filter = FilterKind::LowPass;
        stab.filterHz = 1800.0f;
        stab.filterHzEnd = 500.0f;
        c.Add(stab, hit, 0.22f);
    }
    return Finished(c);
}

Clip EnemyYeah() {
    Clip c = New(1.0);
    // The rival gloating: a deep, gravelly "yeah" with a rumble under it.
    Voice v = Cheer(95.0f, 122.0f, 80.0f, 0.88f, 0.62f);
    v.growl = 0.5f;
    v.breath = 0.08f;
    c.Mix(v.Render(kEffectRate), 0.0);
    c.Add(Thud(70.0f, 50.0f, 0.4f), 0.0, 0.1f);
    return Finished(c);
}

Clip EnemyDead() {
    Clip c = New(1.3);
    // The rival defeated: a falling groan ("aah-oh-ooh"), then the thud of the fall.
    Voice v;
    v.hold = 0.75f;
    v.pitch = {{0.0f, 140.0f}, {0.15f, 132.0f}, {0.85f, 55.0f}};
    v.vowels = {{0.0f, vowel::kAh}, {0.3f, vowel::kOh}, {0.7f, vowel::kOo}};
    v.growl = 0.3f;
    v.formantScale = 0.92f;
    v.vibratoSemitones = 0.3f;
    c.Mix(v.Render(kEffectRate), 0.0);
    c.Add(Thud(90.0f, 40.0f, 0.28f), 0.72, 1.0f);
    c.Add(Whoosh(FilterKind::LowPass, 500.0f, 150.0f, 0.005f, 0.05f, 0.2f, 0.8f, 231u), 0.72, 0.5f);
    return Finished(c);
}

}  // namespace ef::sfxgen::recipe
