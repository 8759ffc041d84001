#pragma once
// AudioSource: plays a clip (looping or once) and any number of one-shots on top.
// Time is real (unscaled) time: audio does not slow down with the game's time scale.
//
// Layout fields (scene and prefab files, RegisterAudioComponents): clipFile (a sound file
// relative to the content folder, "audio/clip_sawLoop.wav", loaded and cached when the source
// wakes), volume (0..1), loop, mute, playOnAwake. A prefab's looping element sound is a source
// set to play on awake and left disabled until its element shows it (the component's own
// "enabled": false), so it never sounds before its owner decides.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.hpp"
#include "engine/scene/Component.hpp"

namespace ef {

class AudioSource : public Component {
    EF_COMPONENT(AudioSource)
  public:
    std::shared_ptr<AudioClip> clip;
    std::string clipFile;  // content-relative; gives `clip` when the source wakes
    float volume = 1;      // 0..1
    bool loop = false;
    bool mute = false;
    bool playOnAwake = false;  // plays when it wakes, if it wakes enabled

    void Play();
    void Stop();
    void Pause();
    void UnPause();
    void PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale = 1);
    bool isPlaying() const { return playing_ && !paused_; }
    float time() const { return time_; }  // seconds into the clip
    int oneShotCount() const { return static_cast<int>(oneShots_.size()); }

    void Awake() override;
    void OnDisable() override;
    void VisitFields(FieldVisitor& v) override;
    void OnDestroy() override;

    // Advanced by the audio system every frame with the real frame time.
    void Advance(float unscaledDt);

  private:
    void LoadClipFile();
    void ApplyVolume();
    struct Voice {
        std::shared_ptr<AudioClip> clip;
        int id = -1;
        float time = 0;
        float volumeScale = 1;
    };
    int voice_ = -1;
    float time_ = 0;
    bool playing_ = false;
    bool paused_ = false;
    bool pausedByGlobal_ = false;
    float appliedVolume_ = -1;
    std::vector<Voice> oneShots_;
};

}  // namespace ef
