// Clips that components hold directly rather than request by name: the running sounds of
// level elements (looped, their volume driven by the element), the arena's attack loop, and a
// few one-shots of the level-map clip player.
#include "tools/sfxgen/Instruments.hpp"
#include "tools/sfxgen/Processing.hpp"
#include "tools/sfxgen/Recipes.hpp"
#include "tools/sfxgen/Rng.hpp"
#include "tools/sfxgen/Sequencer.hpp"

namespace ef::sfxgen::recipe {
namespace {

// Loops are rendered long and cut: the warm-up lets filters settle, the extra fade length is
// what the start of the loop blends with.
constexpr double kWarmUp = 0.1;     // seconds
constexpr double kLoopFade = 0.08;  // seconds

Clip NewLoopRender(double loopSeconds) {
    return Clip(kEffectRate, kWarmUp + loopSeconds + kLoopFade + 0.05);
}

// Render length of a loop's sustained layers.
float Sustain(double loopSeconds) {
    return static_cast<float>(kWarmUp + loopSeconds + kLoopFade + 0.05);
}

Clip FinishedLoop(const Clip& render, double loopSeconds) {
    Clip loop = CutLoop(render, kWarmUp, loopSeconds, kLoopFade);
    FinishLoop(loop);
    return loop;
}

Clip Finished(Clip clip) {
    FinishEffect(clip);
    return clip;
}

Tone Drone(Wave wave, float hz, float seconds) {
    Tone t;
    t.wave = wave;
    t.hz = hz;
    t.hold = seconds;
    t.env = Adsr{0.0f, 0.0f, 1.0f, 0.0f};
    return t;
}

// Adds tone at every period (seconds) across the whole render, so the cut loop repeats it
// evenly when the loop length is a multiple of the period.
void Every(Clip& render, const Tone& tone, double period, double offset, float gain) {
    const auto rendered = tone.Render(render.SampleRate());
    for (double at = offset; at < render.Seconds(); at += period) render.Mix(rendered, at, gain);
}

}  // namespace

Clip SawLoop() {
    constexpr double kLoop = 1.0;  // 110 Hz and 8 Hz both fit a whole number of cycles
    Clip r = NewLoopRender(kLoop);
    // A spinning blade: a buzzing saw tone pulsing with the teeth, a metallic whine, grit.
    Tone buzz = Drone(Wave::Saw, 110.0f, Sustain(kLoop));
    buzz.filter = FilterKind::LowPass;
    buzz.filterHz = 2200.0f;
    buzz.tremoloHz = 8.0f;
    buzz.tremoloDepth = 0.35f;
    r.Add(buzz, 0.0, 0.5f);
    Tone whine = Drone(Wave::Square, 880.0f, Sustain(kLoop));
    whine.filter = FilterKind::BandPass;
    whine.filterHz = 3000.0f;
    whine.q = 2.0f;
    whine.tremoloHz = 8.0f;
    whine.tremoloDepth = 0.5f;
    r.Add(whine, 0.0, 0.25f);
    Tone grit = Whoosh(FilterKind::BandPass, 2500.0f, 0.0f, 0.0f, Sustain(kLoop), 0.0f, 1.0f, 301u);
    r.Add(grit, 0.0, 0.25f);
    return FinishedLoop(r, kLoop);
}

Clip WheelLoop() {
    constexpr double kLoop = 2.0;
    Clip r = NewLoopRender(kLoop);
    // A slow platform wheel: a low mechanical hum, gear teeth clicking, an occasional creak.
    r.Add(Drone(Wave::Sine, 55.0f, Sustain(kLoop)), 0.0, 0.35f);
    Tone hum = Drone(Wave::Triangle, 110.0f, Sustain(kLoop));
    hum.tremoloHz = 1.0f;
    hum.tremoloDepth = 0.3f;
    r.Add(hum, 0.0, 0.15f);
    Every(r, NoiseHit(FilterKind::BandPass, 1400.0f, 0.02f, 3.0f, 311u), 0.25, 0.0, 0.35f);
    Every(r, Thud(180.0f, 120.0f, 0.04f), 0.25, 0.0, 0.25f);
    Tone creak;
    creak.wave = Wave::Saw;
    creak.hz = 290.0f;
    creak.hzEnd = 330.0f;
    creak.hold = 0.3f;
    creak.env = Adsr{0.06f, 0.1f, 0.7f, 0.1f};
    creak.filter = FilterKind::BandPass;
    creak.filterHz = 900.0f;
    creak.q = 6.0f;
    creak.vibratoHz = 23.0f;
    creak.vibratoSemitones = 0.6f;
    Every(r, creak, 2.0, 0.6, 0.3f);
    return FinishedLoop(r, kLoop);
}

Clip OrbitLoop() {
    constexpr double kLoop = 1.0;  // 3 swooshes per loop
    Clip r = NewLoopRender(kLoop);
    // Blades circling: a pulsing whoosh (one swoosh per pass) with a faint metallic ring.
    Tone swoosh =
        Whoosh(FilterKind::BandPass, 1200.0f, 0.0f, 0.0f, Sustain(kLoop), 0.0f, 1.5f, 321u);
    swoosh.tremoloHz = 3.0f;
    swoosh.tremoloDepth = 0.9f;
    r.Add(swoosh, 0.0, 0.9f);
    Tone ring = Drone(Wave::Sine, 1500.0f, Sustain(kLoop));
    ring.tremoloHz = 3.0f;
    ring.tremoloDepth = 0.6f;
    r.Add(ring, 0.0, 0.05f);
    return FinishedLoop(r, kLoop);
}

Clip ScrollerLoop() {
    constexpr double kLoop = 2.0;
    Clip r = NewLoopRender(kLoop);
    // A moving background belt: a soft low rumble, a hum and a light rhythmic rattle.
    r.Add(Whoosh(FilterKind::LowPass, 260.0f, 0.0f, 0.0f, Sustain(kLoop), 0.0f, 0.8f, 331u), 0.0,
          0.8f);
    Tone hum = Drone(Wave::Triangle, 100.0f, Sustain(kLoop));
    hum.tremoloHz = 2.0f;
    hum.tremoloDepth = 0.2f;
    r.Add(hum, 0.0, 0.12f);
    Every(r, NoiseHit(FilterKind::BandPass, 1800.0f, 0.015f, 2.5f, 332u), 0.125, 0.0, 0.15f);
    return FinishedLoop(r, kLoop);
}

Clip BoxSlideLoop() {
    constexpr double kLoop = 1.0;
    Clip r = NewLoopRender(kLoop);
    // A box scraping along the floor: low friction noise with a stick-slip judder.
    r.Add(Whoosh(FilterKind::BandPass, 350.0f, 0.0f, 0.0f, Sustain(kLoop), 0.0f, 1.0f, 341u), 0.0,
          1.0f);
    Tone judder =
        Whoosh(FilterKind::BandPass, 1200.0f, 0.0f, 0.0f, Sustain(kLoop), 0.0f, 2.0f, 342u);
    judder.tremoloHz = 11.0f;
    judder.tremoloDepth = 0.7f;
    r.Add(judder, 0.0, 0.4f);
    return FinishedLoop(r, kLoop);
}

Clip ChainCreakLoop() {
    constexpr double kLoop = 1.5;
    Clip r = NewLoopRender(kLoop);
    // A chain bridge swaying: links clinking at uneven moments and the creak of the planks.
    Rng rng(351u);
    double at = 0.0;
    int i = 0;
    while (at < r.Seconds()) {
        const float hz = 2200.0f + 2600.0f * rng.NextUnit();
        r.Add(Partial(hz, 0.05f), at, 0.3f);
        r.Add(Partial(hz * 1.47f, 0.035f), at, 0.15f);
        r.Add(NoiseHit(FilterKind::HighPass, 3500.0f, 0.01f, 0.7f, 352u + i), at, 0.2f);
        at += 0.08 + 0.16 * rng.NextUnit();
        ++i;
    }
    Tone creak;
    creak.wave = Wave::Saw;
    creak.hz = 180.0f;
    creak.hzEnd = 150.0f;
    creak.hold = 0.4f;
    creak.env = Adsr{0.08f, 0.1f, 0.7f, 0.15f};
    creak.filter = FilterKind::BandPass;
    creak.filterHz = 900.0f;
    creak.q = 6.0f;
    creak.vibratoHz = 19.0f;
    creak.vibratoSemitones = 0.8f;
    Every(r, creak, kLoop, 0.35, 0.35f);
    return FinishedLoop(r, kLoop);
}

Clip SpringBuzz() {
    Clip c(kEffectRate, 0.5);
    // The coil of a spring ringing after it throws: a fast metallic buzz that dies away.
    Tone coil;
    coil.wave = Wave::Saw;
    coil.hz = 130.0f;
    coil.hzEnd = 150.0f;
    coil.filter = FilterKind::BandPass;
    coil.filterHz = 1500.0f;
    coil.q = 2.0f;
    coil.tremoloHz = 25.0f;
    coil.tremoloDepth = 0.8f;
    c.Add(Struck(coil, 0.4f), 0.0, 0.8f);
    c.Add(Partial(1730.0f, 0.3f), 0.0, 0.15f);
    return Finished(c);
}

Clip AttackLoop() {
    constexpr double kLoop = 1.2;  // two exchanges of blows
    Clip r = NewLoopRender(kLoop);
    // Two fighters trading blows: swish, clang, swish, clang, with a thump under each hit.
    const double hits[] = {0.0, 0.6};
    const float pitch[] = {1.0f, 1.12f};
    for (double cycle = 0.0; cycle < r.Seconds(); cycle += kLoop) {
        for (int i = 0; i < 2; ++i) {
            const double hit = cycle + hits[i];
            const double swish = hit - 0.12;
            if (swish >= 0.0) {
                r.Add(Whoosh(FilterKind::BandPass, 1800.0f, 5500.0f, 0.05f, 0.04f, 0.03f, 1.5f,
                             361u + i),
                      swish, 0.5f);
            }
            const float partials[][3] = {{700.0f, 0.3f, 0.5f},
                                         {1810.0f, 0.22f, 0.4f},
                                         {3050.0f, 0.16f, 0.3f},
                                         {4300.0f, 0.1f, 0.2f}};
            for (const auto& p : partials) r.Add(Partial(p[0] * pitch[i], p[1]), hit, p[2]);
            r.Add(NoiseHit(FilterKind::HighPass, 3000.0f, 0.03f, 0.7f, 363u + i), hit, 0.4f);
            r.Add(Thud(120.0f, 60.0f, 0.12f), hit, 0.5f);
        }
    }
    return FinishedLoop(r, kLoop);
}

Clip CountdownWarning() {
    Clip c(kEffectRate, 0.45);
    // Two urgent beeps: running out of moves or time.
    Tone beep;
    beep.wave = Wave::Square;
    beep.hz = Sequencer::NoteHz("A5");
    beep.hold = 0.08f;
    beep.env = Adsr{0.003f, 0.02f, 0.8f, 0.02f};
    beep.filter = FilterKind::LowPass;
    beep.filterHz = 3500.0f;
    c.Add(beep, 0.0, 0.6f);
    c.Add(beep, 0.16, 0.6f);
    return Finished(c);
}

Clip DropItem() {
    Clip c(kEffectRate, 0.3);
    // Something light set down: a soft falling plop and a little tap.
    Tone plop;
    plop.hz = 500.0f;
    plop.hzEnd = 150.0f;
    plop.glide = 0.08f;
    c.Add(Struck(plop, 0.12f), 0.0, 0.8f);
    c.Add(Thud(160.0f, 90.0f, 0.06f), 0.0, 0.5f);
    return Finished(c);
}

}  // namespace ef::sfxgen::recipe
