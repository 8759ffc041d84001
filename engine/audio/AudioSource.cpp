/*
 * Runs a clock for one main voice and a list of one-shots, and mirrors that state onto the
 * backend's channels. Play, Stop, Pause and UnPause act on the backend at once, while Advance
 * picks up the global pause, volume changes and the end of clips. The end of a sound is worked out
 * from clip length and elapsed time, never asked of the device, so the source behaves the same
 * when its voice ids are -1.
 */
#include "engine/audio/AudioSource.hpp"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioOutput.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/platform/Paths.hpp"
#include "engine/scene/Fields.hpp"

namespace ef {

void AudioSource::Awake() {
    AudioSystem::Register(this);
    LoadClipFile();
    // A source that wakes disabled waits for whoever enables it (ElementSound restarts it then).
    if (playOnAwake && enabled()) Play();
}

void AudioSource::LoadClipFile() {
    // A file that does not load has been named in the log by AudioClip; the source stays silent.
    if (!clip && !clipFile.empty()) clip = AudioClip::Load(paths::Content(clipFile));
}

void AudioSource::VisitFields(FieldVisitor& v) {
    v.Field("clipFile", clipFile);
    v.Field("volume", volume, {0, 1, ""});
    v.Field("loop", loop);
    v.Field("mute", mute);
    v.Field("playOnAwake", playOnAwake);
}

void AudioSource::OnDisable() {
    Stop();
    for (Voice& v : oneShots_) AudioOutput::Backend().Stop(v.id);
    oneShots_.clear();
}

void AudioSource::OnDestroy() {
    Stop();
    AudioSystem::Unregister(this);
}

// Always restarts from the beginning. Without a clip the source is simply left stopped.
void AudioSource::Play() {
    Stop();
    LoadClipFile();
    if (!clip) return;
    time_ = 0;
    playing_ = true;
    paused_ = false;
    appliedVolume_ = mute ? 0 : volume;
    voice_ = AudioOutput::Backend().Play(clip->backendData(), loop, appliedVolume_);
    // A voice started under the global pause is held at once; setting pausedByGlobal_ lets Advance
    // see the later release as a change and resume it.
    if (AudioOutput::Paused()) {
        AudioOutput::Backend().Pause(voice_);
        pausedByGlobal_ = true;
    }
}

void AudioSource::Stop() {
    if (voice_ >= 0) AudioOutput::Backend().Stop(voice_);
    voice_ = -1;
    playing_ = false;
    paused_ = false;
    time_ = 0;
}

void AudioSource::Pause() {
    if (!playing_ || paused_) return;
    paused_ = true;
    AudioOutput::Backend().Pause(voice_);
}

void AudioSource::UnPause() {
    if (!paused_) return;
    paused_ = false;
    // Under the global pause the voice stays held; Advance resumes it on release because paused_
    // is now false.
    if (!AudioOutput::Paused()) AudioOutput::Backend().Resume(voice_);
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale) {
    if (!oneShot || !isActiveAndEnabled()) return;
    Voice v;
    v.clip = std::move(oneShot);
    v.volumeScale = volumeScale;
    v.id =
        AudioOutput::Backend().Play(v.clip->backendData(), false, mute ? 0 : volume * volumeScale);
    oneShots_.push_back(std::move(v));
}

// Touches the device only when the target changed. One-shots keep their own scale on top: volume
// 0.5 with a scale of 0.4 plays at 0.2.
void AudioSource::ApplyVolume() {
    const float target = mute ? 0 : volume;
    if (target == appliedVolume_) return;
    appliedVolume_ = target;
    AudioOutput::Backend().SetVolume(voice_, target);
    for (Voice& v : oneShots_) AudioOutput::Backend().SetVolume(v.id, target * v.volumeScale);
}

void AudioSource::Advance(float dt) {
    const bool globalPause = AudioOutput::Paused();
    // Acts only on the frame where the global flag changes. A main voice the game paused itself is
    // left alone both ways.
    if (globalPause != pausedByGlobal_) {
        pausedByGlobal_ = globalPause;
        auto& b = AudioOutput::Backend();
        if (globalPause) {
            if (playing_ && !paused_) b.Pause(voice_);
            for (Voice& v : oneShots_) b.Pause(v.id);
        } else {
            if (playing_ && !paused_) b.Resume(voice_);
            for (Voice& v : oneShots_) b.Resume(v.id);
        }
    }
    if (globalPause) return;
    ApplyVolume();
    if (playing_ && !paused_ && clip) {
        time_ += dt;
        if (time_ >= clip->length()) {
            if (loop && clip->length() > 0) {
                // Carries the overshoot into the next round: 2.1 s into a 2 s clip becomes 0.1 s.
                // The length check above avoids a fmod by zero, which gives NaN.
                time_ = std::fmod(time_, clip->length());
            } else {
                // The id has to be forgotten, or a later Stop could halt a channel that now plays
                // another sound.
                playing_ = false;
                voice_ = -1;  // the device channel ended by itself
                time_ = 0;
            }
        }
    }
    for (Voice& v : oneShots_) v.time += dt;
    std::erase_if(oneShots_, [](const Voice& v) { return v.time >= v.clip->length(); });
}

}  // namespace ef
