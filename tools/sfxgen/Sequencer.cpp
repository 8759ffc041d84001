/*
 * Turns text patterns into sound added to one clip. Play cuts a pattern into steps, resolves names
 * with NoteHz and hands each finished note or chord to Sound, which asks the instrument for its
 * layers. Hit reads single characters and repeats one rendered tone. A legato setting affects only
 * the Play calls made after it.
 */
#include "tools/sfxgen/Sequencer.hpp"

#include <cassert>
#include <cctype>
#include <cmath>

namespace ef::sfxgen {
namespace {

// Keeps empty parts, so C4++E4 gives an empty middle name that NoteHz rejects.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (start <= text.size()) {
        const size_t end = text.find(separator, start);
        const size_t stop = end == std::string_view::npos ? text.size() : end;
        parts.push_back(text.substr(start, stop - start));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return parts;
}

std::vector<std::string_view> Steps(std::string_view pattern) {
    std::vector<std::string_view> steps;
    size_t i = 0;
    while (i < pattern.size()) {
        while (i < pattern.size() &&
               (std::isspace(static_cast<unsigned char>(pattern[i])) || pattern[i] == '|'))
            ++i;
        const size_t start = i;
        while (i < pattern.size() && !std::isspace(static_cast<unsigned char>(pattern[i])) &&
               pattern[i] != '|')
            ++i;
        if (i > start) steps.push_back(pattern.substr(start, i - start));
    }
    return steps;
}

}  // namespace

Sequencer::Sequencer(Clip& target, double bpm) : target_(target), bpm_(bpm) {
    assert(bpm > 0.0);
}

// Octaves start at C, so A and B rank highest. C4 is 9 semitones below A4, about 261.6 Hz; G#3 is
// 13 below, about 207.7 Hz. Anything but a letter, an optional sign and one octave digit gives 0.
float Sequencer::NoteHz(std::string_view name) {
    static constexpr int kSemitoneOfLetter[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (name.size() < 2) return 0.0f;
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    if (letter < 'A' || letter > 'G') return 0.0f;
    int semitone = kSemitoneOfLetter[letter - 'A'];
    size_t i = 1;
    if (name[i] == '#') {
        ++semitone;
        ++i;
    } else if (name[i] == 'b') {
        --semitone;
        ++i;
    }
    // The length test comes first, so a name that ends after its sign, such as C#, is not read
    // past its end.
    if (i + 1 != name.size() || !std::isdigit(static_cast<unsigned char>(name[i]))) return 0.0f;
    const int octave = name[i] - '0';
    const int fromA4 = (octave - 4) * 12 + semitone - 9;
    return static_cast<float>(440.0 * std::pow(2.0, fromA4 / 12.0));
}

void Sequencer::Sound(const Instrument& instrument, const std::vector<float>& notes,
                      double startBeat, double beats, float gain) {
    const float hold = static_cast<float>(beats * BeatSeconds() * legato_);
    for (float hz : notes) {
        for (const Tone& tone : instrument(hz, hold)) {
            target_.AddWrapped(tone, startBeat * BeatSeconds(), gain);
        }
    }
}

// Holds one note back until its length is known. From beat 4 with half-beat steps, E5 - G5 stores
// E5 at 4, stretches it to 1 beat, then sounds it when G5 arrives at 5.
void Sequencer::Play(const Instrument& instrument, std::string_view pattern, double startBeat,
                     double stepBeats, float gain) {
    std::vector<float> notes;
    double noteStart = 0.0;
    double noteBeats = 0.0;
    double beat = startBeat;
    for (std::string_view step : Steps(pattern)) {
        if (step == "-") {
            noteBeats += stepBeats;
        } else {
            if (!notes.empty()) Sound(instrument, notes, noteStart, noteBeats, gain);
            notes.clear();
            if (step != ".") {
                for (std::string_view name : Split(step, '+')) {
                    const float hz = NoteHz(name);
                    assert(hz > 0.0f && "pattern holds something that is not a note name");
                    if (hz > 0.0f) notes.push_back(hz);
                }
            }
            noteStart = beat;
            noteBeats = stepBeats;
        }
        beat += stepBeats;
    }
    // No later step follows the last note to release it, so it is sounded here.
    if (!notes.empty()) Sound(instrument, notes, noteStart, noteBeats, gain);
}

void Sequencer::Hit(const Tone& tone, std::string_view pattern, double startBeat, double stepBeats,
                    float gain) {
    // Rendered once, so each hit in a call uses the same samples, noise included.
    const std::vector<float> rendered = tone.Render(target_.SampleRate());
    double beat = startBeat;
    for (char c : pattern) {
        // Separators are skipped before the beat advances; any other character takes up a step.
        if (c == ' ' || c == '|') continue;
        if (c == 'x') target_.MixWrapped(rendered, beat * BeatSeconds(), gain);
        if (c == 'o') target_.MixWrapped(rendered, beat * BeatSeconds(), gain * 0.5f);
        beat += stepBeats;
    }
}

}  // namespace ef::sfxgen
