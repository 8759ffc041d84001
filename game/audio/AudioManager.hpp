#pragma once
// AudioManager: the scene's one player of named sound effects (Shot) and of the looping
// background music (PlayMusic, cross-faded on real time). The music volume, the effects volume
// and the global mute live in the settings store and are read fresh on every access.
//
// The `sounds` and `tracks` lists are authored: AudioManifest fills them from
// content/audio/sounds.json (AudioManifest::AddManager builds a ready manager). A manager made
// by Instance() when none exists has empty lists, so every request on it is silent.
//
// Effects play as one-shots on the audio source that was on the object before the manager
// woke; the manager adds a second source for the music. One name is heard at most once per
// de-duplication window (0.05 s of real time), however many callers ask for it meanwhile.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/time/Routine.hpp"
#include "game/core/SceneSingleton.hpp"

namespace ef::game {

struct MusicTrack {
    std::string name;
    std::shared_ptr<ef::AudioClip> track;
};

struct Sound {
    std::string name;
    std::vector<std::shared_ptr<ef::AudioClip>> clips;  // the first one is played
};

class AudioManager : public SceneSingleton<AudioManager> {
    EF_COMPONENT(AudioManager)
  public:
    // Settings-store keys.
    static constexpr const char* kMusicVolumeKey = "Music Volume";
    static constexpr const char* kSfxVolumeKey = "SFX Volume";
    static constexpr const char* kIsMuteKey = "IsMute";
    // Length of a cross-fade half (fade-out, then fade-in), seconds of real time.
    static constexpr float kFadeSeconds = 0.3f;

    ef::Ref<ef::AudioSource> music;
    ef::Ref<ef::AudioSource> sfx;
    std::vector<MusicTrack> tracks;
    std::vector<Sound> sounds;
    // Content-relative path of a sound manifest that fills empty `sounds` and `tracks` when the
    // manager wakes (for managers laid out in scene files); empty: the lists stay as authored.
    std::string manifest;

    // Names played in the current de-duplication window; shared by every manager.
    static inline std::vector<std::string> mixBuffer;
    static inline float mixBufferClearDelay = 0.05f;  // seconds of real time

    float music_volume_max = 0.7f;  // ceiling of the music source's volume
    // The last track requested; none at start (so even "" is a change then).
    std::optional<std::string> currentTrack;

    // Stored settings, 0..1; values outside are clamped when read and when written.
    static float musicVolume();
    static void SetMusicVolume(float v);
    static float sfxVolume();
    static void SetSfxVolume(float v);
    // True only when the stored value is exactly 1.
    static bool IsMute();
    static void SetIsMute(bool v);

    void Shot(const std::string& clip);
    void PlayMusic(const std::string& trackName);
    // The arguments are the switched-off state of a toggle: true silences.
    void MusicOn(bool value);   // music volume 0 (true) or 0.5 (false)
    void EffectOn(bool value);  // effects volume 0 (true) or 1 (false)
    void ChangeMusicVolume(float v);
    void ChangeSFXVolume(float v);
    // The platform's global audio pause, remembered as IsMute.
    void Mute(bool value);
    // First entry with exactly this name, or nullptr.
    const Sound* GetSoundByName(std::string_view name) const;

    void Awake() override;
    void VisitFields(ef::FieldVisitor& v) override;

  private:
    ef::Routine ClearMixBuffer();
    ef::Routine CrossFade(std::shared_ptr<ef::AudioClip> to);
    float FullMusicVolume() const { return musicVolume() * music_volume_max; }
};

}  // namespace ef::game
