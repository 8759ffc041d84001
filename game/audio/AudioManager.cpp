/*
 * Plays effects and music through two sources on one object and keeps the volumes and the mute in
 * Prefs. Awake has to run first: it finds the sources, fills the lists, applies the stored
 * settings and starts the routine that empties mixBuffer, without which each effect name would
 * play only once. PlayMusic hands the chosen clip to CrossFade, which reads the stored volume on
 * every step, so a volume changed during a fade counts from the next frame.
 */
#include "game/audio/AudioManager.hpp"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioOutput.hpp"
#include "engine/core/Log.hpp"
#include "engine/platform/Paths.hpp"
#include "engine/scene/Fields.hpp"
#include "engine/store/Prefs.hpp"
#include "engine/time/Time.hpp"
#include "game/audio/AudioManifest.hpp"

namespace ef::game {
namespace {

float Clamp01(float v) {
    // NaN fails every comparison and would pass through std::clamp unchanged, so it is turned into
    // silence first.
    if (std::isnan(v)) return 0;
    return std::clamp(v, 0.0f, 1.0f);
}

}  // namespace

float AudioManager::musicVolume() {
    return Clamp01(ef::Prefs::GetFloat(kMusicVolumeKey, 1));
}
void AudioManager::SetMusicVolume(float v) {
    ef::Prefs::SetFloat(kMusicVolumeKey, Clamp01(v));
}
float AudioManager::sfxVolume() {
    return Clamp01(ef::Prefs::GetFloat(kSfxVolumeKey, 1));
}
void AudioManager::SetSfxVolume(float v) {
    ef::Prefs::SetFloat(kSfxVolumeKey, Clamp01(v));
}
bool AudioManager::IsMute() {
    return ef::Prefs::GetInt(kIsMuteKey, 0) == 1;
}
void AudioManager::SetIsMute(bool v) {
    ef::Prefs::SetInt(kIsMuteKey, v ? 1 : 0);
}

void AudioManager::Awake() {
    if (!CheckInstance()) return;  // a second manager destroys itself and does nothing else

    // Looked up before the music source is added; in the other order, an object without a source
    // of its own would use the music source for effects.
    sfx = gameObject().GetComponent<ef::AudioSource>();
    music = gameObject().AddComponent<ef::AudioSource>();

    if (!manifest.empty() && sounds.empty() && tracks.empty()) {
        auto loaded = AudioManifest::Load(ef::paths::Content(manifest));
        if (loaded)
            loaded->ApplyTo(*this);
        else
            ef::log::Error(loaded.error());
    }

    // Reading and storing back writes the defaults the first time the game runs.
    SetSfxVolume(sfxVolume());
    SetMusicVolume(musicVolume());
    // Unlike the setters above, these two calls also reach the sources: a stored music volume of 1
    // becomes 1 * 0.7 = 0.7 on the music source.
    ChangeMusicVolume(musicVolume());
    ChangeSFXVolume(sfxVolume());
    // Puts the remembered mute back into effect, since the stored flag alone pauses nothing.
    ef::AudioOutput::SetPaused(IsMute());
    StartRoutine(ClearMixBuffer());
}

void AudioManager::VisitFields(ef::FieldVisitor& v) {
    v.Field("manifest", manifest);
    v.Field("music_volume_max", music_volume_max);
}

// The pointer refers into sounds, so it holds only until that list is changed.
const Sound* AudioManager::GetSoundByName(std::string_view name) const {
    for (const Sound& s : sounds)
        if (s.name == name) return &s;
    return nullptr;
}

void AudioManager::Shot(const std::string& clip) {
    const Sound* sound = GetSoundByName(clip);
    if (!sound || sound->clips.empty()) return;
    // Unknown or clipless names have returned by now, so only playable names enter the buffer.
    if (std::find(mixBuffer.begin(), mixBuffer.end(), clip) != mixBuffer.end()) return;
    mixBuffer.push_back(clip);
    if (ef::AudioSource* source = sfx.Get()) source->PlayOneShot(sound->clips.front());
}

// The window runs on its own clock, not from the moment a name was played, so a name added just
// before a clear may sound again soon after. With frames of 0.02 s the timer passes 0.05 at 0.06,
// so the buffer is cleared every third frame.
ef::Routine AudioManager::ClearMixBuffer() {
    float timer = 0;  // seconds of real time
    for (;;) {
        if (timer >= mixBufferClearDelay) {
            mixBuffer.clear();
            timer = 0;
        }
        timer += ef::Time::UnscaledDeltaTime();
        co_await ef::NextFrame{};
    }
}

void AudioManager::PlayMusic(const std::string& trackName) {
    // Asking for the current track again must not restart it or begin another fade.
    if (currentTrack && *currentTrack == trackName) return;
    if (!trackName.empty()) currentTrack = trackName;
    std::shared_ptr<ef::AudioClip> target;
    // Runs through the whole list, so the last of several equal names wins. A name not found
    // leaves target null, which CrossFade treats as a fade to silence.
    for (const MusicTrack& t : tracks)
        if (t.name == trackName) target = t.track;
    StartRoutine(CrossFade(std::move(target)));
}

ef::Routine AudioManager::CrossFade(std::shared_ptr<ef::AudioClip> to) {
    float t = kFadeSeconds;
    // With no clip set there is nothing to fade out, so the first track goes straight to its
    // fade-in.
    if (music && music->clip) {
        while (t > 0) {
            // The source may be destroyed while the routine is suspended, so the reference is
            // tested again after each wait.
            if (!music) co_return;
            music->volume = t * FullMusicVolume();
            t -= ef::Time::UnscaledDeltaTime();
            co_await ef::NextFrame{};
        }
    }
    // This raw pointer is used only up to the next co_await; after that the code goes back through
    // music.
    ef::AudioSource* source = music.Get();
    if (!source) co_return;
    if (source->clip != to) {
        // A source keeps its voice when only its clip changes; stop the old track first.
        source->Stop();
        source->clip = to;
    }
    if (!to) {
        source->Stop();
        co_return;
    }
    t = 0;
    // A clip that is still playing is not restarted; only its volume is raised again.
    if (!source->isPlaying()) {
        source->volume = 0;
        // The voice takes its loop flag when it starts, so the track must loop from here.
        source->loop = true;
        source->Play();
    }
    while (t < kFadeSeconds) {
        if (!music) co_return;
        music->volume = t * FullMusicVolume();
        t += ef::Time::UnscaledDeltaTime();
        co_await ef::NextFrame{};
    }
    if (!music) co_return;
    // The loop's last step stays below full volume, so the final level is set here.
    music->volume = FullMusicVolume();
    music->loop = true;
}

void AudioManager::MusicOn(bool value) {
    // The value is stored as well, so switching back on gives 0.5, or 0.35 at the source with the
    // default ceiling, whatever the volume was before.
    ChangeMusicVolume(value ? 0.0f : 0.5f);
}

void AudioManager::EffectOn(bool value) {
    ChangeSFXVolume(value ? 0.0f : 1.0f);
}

void AudioManager::ChangeMusicVolume(float v) {
    // Stored first and then read back, so the source gets the clamped value: 1.5 is kept as 1. The
    // setting is saved even when there is no source.
    SetMusicVolume(v);
    if (ef::AudioSource* source = music.Get()) source->volume = musicVolume() * music_volume_max;
}

void AudioManager::ChangeSFXVolume(float v) {
    SetSfxVolume(v);
    if (ef::AudioSource* source = sfx.Get()) source->volume = sfxVolume();
}

// Leaves both volumes untouched, so unmuting brings back the earlier levels.
void AudioManager::Mute(bool value) {
    ef::AudioOutput::SetPaused(value);
    SetIsMute(value);
}

}  // namespace ef::game
