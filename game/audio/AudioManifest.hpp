#pragma once
// AudioManifest: the sound layout of the game, read from content/audio/sounds.json:
//
//   {"sounds": [{"name": "coin", "files": ["coin.wav"]}, ...],            effects by name
//    "tracks": [{"name": "BG", "file": "music_BG.wav", "loop": true}, ...], music by name
//    "clips":  [{"component": "Saw", "field": "audioSource",                 clips of components
//                "file": "clip_sawLoop.wav", "loop": true}, ...]}
//
// File names are relative to the manifest's folder and may not leave it. Load() checks the
// whole document and gives an error naming the file and the entry, or a complete manifest;
// clips are loaded (and cached by AudioClip) only when applied. A clip file that fails to load
// is logged by AudioClip and left out, so its name plays nothing.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.hpp"
#include "engine/core/Result.hpp"

namespace ef {
class GameObject;
}

namespace ef::game {

class AudioManager;
class SoundMasterController;
class StickClashAudioManager;

class AudioManifest {
  public:
    struct SoundEntry {
        std::string name;
        std::vector<std::string> files;
    };
    struct TrackEntry {
        std::string name;
        std::string file;
        bool loop = true;
    };
    struct ClipEntry {
        std::string component;
        std::string field;
        std::string file;
        bool loop = false;
    };

    // The shipped manifest: content/audio/sounds.json.
    static std::filesystem::path DefaultPath();
    static ef::Result<AudioManifest> Load(const std::filesystem::path& file = DefaultPath());
    static ef::Result<AudioManifest> Parse(std::string_view json, std::filesystem::path folder);

    // Replaces the manager's `sounds` and `tracks` with the manifest's.
    void ApplyTo(AudioManager& manager) const;
    // Fills the clip fields named under "SoundMasterController" / "StickClashAudioManager".
    void ApplyTo(SoundMasterController& controller) const;
    void ApplyTo(StickClashAudioManager& arena) const;
    // Adds an audio source (for the effects) and a manager laid out from this manifest to
    // `host`. Whether the object survives scene loads is the scene setup's choice.
    AudioManager* AddManager(ef::GameObject& host) const;

    // The clip listed for a component's field ("Saw", "audioSource"), or nullptr.
    std::shared_ptr<ef::AudioClip> Clip(std::string_view component, std::string_view field) const;
    const ClipEntry* FindClip(std::string_view component, std::string_view field) const;

    const std::vector<SoundEntry>& sounds() const { return sounds_; }
    const std::vector<TrackEntry>& tracks() const { return tracks_; }
    const std::vector<ClipEntry>& clips() const { return clips_; }
    const std::filesystem::path& folder() const { return folder_; }

  private:
    std::shared_ptr<ef::AudioClip> LoadClip(const std::string& file) const;

    std::filesystem::path folder_;
    std::vector<SoundEntry> sounds_;
    std::vector<TrackEntry> tracks_;
    std::vector<ClipEntry> clips_;
};

}  // namespace ef::game
