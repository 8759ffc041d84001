#pragma once
// A mono sound being built: float samples (nominally -1..1) at a fixed sample rate. Looping
// clips mix with wrap-around so a note that rings past the end continues at the start, which is
// what makes a loop seamless.
#include <vector>

#include "tools/sfxgen/Tone.hpp"

namespace ef::sfxgen {

class Clip {
  public:
    Clip(int sampleRate, double seconds);

    int SampleRate() const { return sampleRate_; }
    double Seconds() const { return static_cast<double>(samples_.size()) / sampleRate_; }
    std::vector<float>& Samples() { return samples_; }
    const std::vector<float>& Samples() const { return samples_; }

    // Adds src starting at atSeconds; anything past the end is dropped.
    void Mix(const std::vector<float>& src, double atSeconds, float gain = 1.0f);
    // Adds src starting at atSeconds; anything past the end continues from the start.
    void MixWrapped(const std::vector<float>& src, double atSeconds, float gain = 1.0f);
    void Mix(const Clip& src, double atSeconds, float gain = 1.0f);
    void MixWrapped(const Clip& src, double atSeconds, float gain = 1.0f);

    // Renders the tone at this clip's rate and mixes it in.
    void Add(const Tone& tone, double atSeconds, float gain = 1.0f);
    void AddWrapped(const Tone& tone, double atSeconds, float gain = 1.0f);

    void Scale(float gain);

  private:
    int sampleRate_;
    std::vector<float> samples_;
};

}  // namespace ef::sfxgen
