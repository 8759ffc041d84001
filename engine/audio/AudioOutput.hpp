#pragma once
// AudioOutput: the process's sound device. SDL_mixer when a device can be opened; otherwise
// (CI, --headless, no sound card) a silent backend that plays nothing. Sources keep their own
// clocks in both cases, so game code and tests behave the same.
#include <memory>
#include <string>

namespace ef {

class AudioClip;

class AudioBackend {
  public:
    virtual ~AudioBackend() = default;
    virtual const char* Name() const = 0;
    // Decodes a file for playback; nullptr if this backend keeps no data.
    virtual void* Decode(const std::string& path) = 0;
    virtual void Free(void* data) = 0;
    // Starts a voice; returns its id or -1.
    virtual int Play(void* data, bool loop, float volume) = 0;
    virtual void SetVolume(int voice, float volume) = 0;
    virtual void Stop(int voice) = 0;
    virtual void Pause(int voice) = 0;
    virtual void Resume(int voice) = 0;
};

class AudioOutput {
  public:
    // Opens the device (or the silent backend when `silent` is set or no device exists).
    static void Open(bool silent);
    static void Close();
    static AudioBackend& Backend();
    static bool IsSilent();
    // Global pause of every source (the game's audio pause).
    static void SetPaused(bool paused);
    static bool Paused();
};

}  // namespace ef
