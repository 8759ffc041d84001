#include "engine/audio/AudioClip.hpp"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <map>
#include <vector>

#include "engine/audio/AudioOutput.hpp"
#include "engine/core/Log.hpp"

namespace ef {
namespace {

std::map<std::string, std::weak_ptr<AudioClip>>& Cache() {
    static std::map<std::string, std::weak_ptr<AudioClip>> c;
    return c;
}

uint32_t Le32(const unsigned char* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24);
}
uint16_t Le16(const unsigned char* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

// Length in seconds of a PCM WAV file from its header, or a negative value if it is not one.
float WavLength(const std::filesystem::path& file, std::string& problem) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        problem = "cannot be opened";
        return -1;
    }
    std::vector<unsigned char> head(12);
    if (!in.read(reinterpret_cast<char*>(head.data()), 12) ||
        std::memcmp(head.data(), "RIFF", 4) != 0 || std::memcmp(head.data() + 8, "WAVE", 4) != 0) {
        problem = "is not a RIFF/WAVE file";
        return -1;
    }
    uint32_t rate = 0, blockAlign = 0;
    unsigned char ch[8];
    while (in.read(reinterpret_cast<char*>(ch), 8)) {
        const uint32_t size = Le32(ch + 4);
        if (std::memcmp(ch, "fmt ", 4) == 0) {
            std::vector<unsigned char> fmt(size);
            if (size < 16 || !in.read(reinterpret_cast<char*>(fmt.data()), size)) break;
            rate = Le32(fmt.data() + 4);
            blockAlign = Le16(fmt.data() + 12);
        } else if (std::memcmp(ch, "data", 4) == 0) {
            if (rate == 0 || blockAlign == 0) break;
            const uint32_t wholeFrames = size / blockAlign;  // a torn last frame is not counted
            return static_cast<float>(wholeFrames) / static_cast<float>(rate);
        } else {
            in.seekg(size + (size & 1), std::ios::cur);
        }
    }
    problem = "has no readable format and data chunks";
    return -1;
}

}  // namespace

AudioClip::~AudioClip() {
    if (backendData_) AudioOutput::Backend().Free(backendData_);
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::filesystem::path& file) {
    const std::string key = file.string();
    if (auto it = Cache().find(key); it != Cache().end())
        if (auto live = it->second.lock()) return live;

    std::string problem;
    float length = -1;
    const std::string ext = file.extension().string();
    if (ext == ".wav" || ext == ".WAV")
        length = WavLength(file, problem);
    else if (!std::filesystem::exists(file))
        problem = "does not exist";

    if (!problem.empty()) {
        log::Errorf("Sound file {} {}; it will be silent", key, problem);
        return nullptr;
    }
    auto clip = std::shared_ptr<AudioClip>(new AudioClip());
    clip->name_ = file.stem().string();
    clip->backendData_ = AudioOutput::Backend().Decode(key);
    clip->length_ = length > 0 ? length : 0;
    Cache()[key] = clip;
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::Silent(std::string name, float lengthSeconds) {
    auto clip = std::shared_ptr<AudioClip>(new AudioClip());
    clip->name_ = std::move(name);
    clip->length_ = lengthSeconds;
    return clip;
}

void AudioClip::ClearCache() {
    Cache().clear();
}

}  // namespace ef
