/*
 * Holds the one playback backend behind the static calls and swaps it between SDL and a silent
 * one. The state lives in a function-local static whose backend pointer is never null, so
 * Backend() works before Open and after Close. Swapping destroys the previous backend, so voice
 * ids taken from it must not be used afterwards.
 */
#include "engine/audio/AudioOutput.hpp"

#include "engine/audio/SdlAudioBackend.hpp"
#include "engine/core/Log.hpp"

namespace ef {
namespace {

class SilentBackend final : public AudioBackend {
  public:
    const char* Name() const override { return "silent"; }
    void* Decode(const std::string&) override { return nullptr; }
    void Free(void*) override {}
    // -1 means "no voice"; sources still run their clocks on it, so isPlaying() and time() work
    // without a device.
    int Play(void*, bool, float) override { return -1; }
    void SetVolume(int, float) override {}
    void Stop(int) override {}
    void Pause(int) override {}
    void Resume(int) override {}
};

struct State {
    std::unique_ptr<AudioBackend> backend = std::make_unique<SilentBackend>();
    bool silent = true;
    bool paused = false;
};

State& S() {
    static State s;
    return s;
}

}  // namespace

void AudioOutput::Open(bool silent) {
    State& s = S();
    if (!silent) {
        std::string why;
        if (auto sdl = CreateSdlAudioBackend(why)) {
            s.backend = std::move(sdl);
            s.silent = false;
            log::Infof("Audio output: {}", s.backend->Name());
            return;
        }
        log::Infof("No audio device ({}); sound is silent", why);
    }
    s.backend = std::make_unique<SilentBackend>();
    s.silent = true;
}

void AudioOutput::Close() {
    State& s = S();
    s.backend = std::make_unique<SilentBackend>();
    s.silent = true;
    s.paused = false;
}

AudioBackend& AudioOutput::Backend() {
    return *S().backend;
}
bool AudioOutput::IsSilent() {
    return S().silent;
}
// Only records the flag: each source sees the change in its next Advance and pauses or resumes its
// own voices there.
void AudioOutput::SetPaused(bool paused) {
    S().paused = paused;
}
bool AudioOutput::Paused() {
    return S().paused;
}

}  // namespace ef
