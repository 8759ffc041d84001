/*
 * Plays decoded sounds on SDL_mixer channels, with the channel number as the voice id. The factory
 * starts the audio subsystem, then opens the device, and makes a backend only when both worked, so
 * the destructor can undo both. Null data and negative ids are ignored, which lets callers pass on
 * the -1 of a failed Play unchecked.
 */
#include "engine/audio/SdlAudioBackend.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.hpp"

namespace ef {
namespace {

constexpr int kChannels = 32;

class SdlAudioBackend final : public AudioBackend {
  public:
    ~SdlAudioBackend() override {
        // Here -1 means every channel; playback ends before the device closes.
        Mix_HaltChannel(-1);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    const char* Name() const override { return "SDL_mixer"; }
    void* Decode(const std::string& path) override {
        Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
        if (!chunk) log::Errorf("Sound file {} could not be decoded: {}", path, Mix_GetError());
        return chunk;
    }
    void Free(void* data) override {
        if (data) Mix_FreeChunk(static_cast<Mix_Chunk*>(data));
    }
    int Play(void* data, bool loop, float volume) override {
        if (!data) return -1;
        // The first -1 asks for any free channel; the last argument counts extra repeats, so -1
        // loops forever and 0 plays once. With all channels busy the result is -1.
        const int ch = Mix_PlayChannel(-1, static_cast<Mix_Chunk*>(data), loop ? -1 : 0);
        // A channel keeps the volume of its previous sound, so it is set on every start.
        if (ch >= 0) SetVolume(ch, volume);
        return ch;
    }
    void SetVolume(int voice, float volume) override {
        // MIX_MAX_VOLUME is 128, so 0.5 becomes 64.
        if (voice >= 0)
            Mix_Volume(voice, static_cast<int>(
                                  std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
    }
    void Stop(int voice) override {
        if (voice >= 0) Mix_HaltChannel(voice);
    }
    void Pause(int voice) override {
        if (voice >= 0) Mix_Pause(voice);
    }
    void Resume(int voice) override {
        if (voice >= 0) Mix_Resume(voice);
    }
};

}  // namespace

std::unique_ptr<AudioBackend> CreateSdlAudioBackend(std::string& why) {
    if (const char* drv = SDL_getenv("SDL_AUDIODRIVER"); drv && std::string(drv) == "dummy") {
        why = "SDL_AUDIODRIVER is dummy";
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        why = SDL_GetError();
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        why = Mix_GetError();
        // No backend object exists yet to release the subsystem.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(kChannels);
    return std::make_unique<SdlAudioBackend>();
}

}  // namespace ef
