#pragma once
// A tiny step sequencer for the music loops: patterns of note names at a tempo, mixed with
// wrap-around into one loop clip, so whatever rings past the last bar sounds at the first.
#include <functional>
#include <string_view>
#include <vector>

#include "tools/sfxgen/Clip.hpp"
#include "tools/sfxgen/Tone.hpp"

namespace ef::sfxgen {

// The layered tones that make one note of pitch hz (Hz) held for hold (seconds).
using Instrument = std::function<std::vector<Tone>(float hz, float hold)>;

class Sequencer {
  public:
    // bpm: quarter-note beats per minute. target is the loop being written; it must outlive this.
    Sequencer(Clip& target, double bpm);

    double BeatSeconds() const { return 60.0 / bpm_; }

    // Fraction of a note's written length that it is held before its release (0..1].
    void SetLegato(float legato) { legato_ = legato; }

    // Melodic pattern of whitespace-separated steps, each stepBeats long: a note ("C4", "F#3",
    // "Bb2"), several joined by '+' for a chord ("C4+E4+G4"), "-" to hold the previous notes one
    // step longer, "." for a rest. '|' may separate bars and is ignored.
    void Play(const Instrument& instrument, std::string_view pattern, double startBeat,
              double stepBeats, float gain = 1.0f);

    // Drum pattern, one character per step: 'x' hit, 'o' soft hit (half gain), '.' rest;
    // spaces and '|' are ignored.
    void Hit(const Tone& tone, std::string_view pattern, double startBeat, double stepBeats,
             float gain = 1.0f);

    // Equal-tempered pitch (Hz, A4 = 440) of a note name; 0 when the name is not a note.
    static float NoteHz(std::string_view name);

  private:
    void Sound(const Instrument& instrument, const std::vector<float>& notes, double startBeat,
               double beats, float gain);

    Clip& target_;
    double bpm_;
    float legato_ = 0.9f;
};

}  // namespace ef::sfxgen
