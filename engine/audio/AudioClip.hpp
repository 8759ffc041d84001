#pragma once
// AudioClip: a sound loaded once (WAV, or OGG where the mixer supports it) and shared by the
// sources that play it. Its length is known even without an audio device, so sources keep the
// same timing with the silent backend as with real output.
#include <filesystem>
#include <memory>
#include <string>

namespace ef {

class AudioClip {
  public:
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    // Loads (and caches) a clip by path; a missing or malformed file logs one line naming it and
    // gives nullptr (callers then play nothing).
    static std::shared_ptr<AudioClip> Load(const std::filesystem::path& file);
    // A clip of the given length with no sound data (tests, placeholders).
    static std::shared_ptr<AudioClip> Silent(std::string name, float lengthSeconds);
    static void ClearCache();

    const std::string& name() const { return name_; }
    float length() const { return length_; }  // seconds
    void* backendData() const { return backendData_; }

  private:
    AudioClip() = default;
    friend class AudioOutput;
    std::string name_;
    float length_ = 0;
    void* backendData_ = nullptr;  // the backend's decoded sound, if any
};

}  // namespace ef
