/*
 * Loads sounds by path and shares one clip among its users for as long as one of them holds it.
 * Load tries the cache, then checks the file, measuring a WAV from its header, and only then has
 * the backend decode it. The clip owns the decoded sound and hands it back to the backend when
 * destroyed.
 */
#include "engine/audio/AudioClip.hpp"

#include <fmt/format.h>
#include <cstdint>
#include <cstring>
#include <map>
#include <vector>

#include "engine/audio/AudioOutput.hpp"
#include "engine/core/Log.hpp"
#include "engine/platform/ContentFile.hpp"

namespace ef {
namespace {

// Weak pointers, so the cache itself keeps no clip alive; an expired entry stays until Load
// overwrites it or ClearCache drops it.
std::map<std::string, std::weak_ptr<AudioClip>>& Cache() {
    static std::map<std::string, std::weak_ptr<AudioClip>> c;
    return c;
}

uint32_t Le32(const unsigned char* p) {
    // The top byte is widened to unsigned first, because shifting a value of 128 or more by 24
    // would not fit an int.
    return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24);
}
uint16_t Le16(const unsigned char* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

// Length in seconds of a PCM WAV file from its header, or a negative value if it is not one.
// Every size in the header is checked against the bytes the file really holds, so a damaged
// header (a chunk of 4 GiB, a rate of 0) is refused before the decoder believes it.
float WavLength(const std::filesystem::path& file, std::string& problem) {
    Result<std::string> bytes = ContentFile::Read(file, ContentFile::kMaxSoundBytes);
    if (!bytes) {
        problem = bytes.error();
        return -1;
    }
    const auto* p = reinterpret_cast<const unsigned char*>(bytes->data());
    const size_t n = bytes->size();
    if (n < 12 || std::memcmp(p, "RIFF", 4) != 0 || std::memcmp(p + 8, "WAVE", 4) != 0) {
        problem = "is not a RIFF/WAVE file";
        return -1;
    }
    uint32_t rate = 0, blockAlign = 0, channels = 0, bits = 0;
    // The loop condition leaves room for a whole chunk header, so body is at most n and n - body
    // cannot wrap around.
    for (size_t at = 12; at + 8 <= n;) {
        const unsigned char* ch = p + at;
        const uint64_t size = Le32(ch + 4);
        const size_t body = at + 8;
        if (size > n - body) {
            problem =
                fmt::format("has a \"{}\" chunk of {} bytes, but only {} follow",
                            std::string(reinterpret_cast<const char*>(ch), 4), size, n - body);
            return -1;
        }
        if (std::memcmp(ch, "fmt ", 4) == 0) {
            if (size < 16) break;
            channels = Le16(p + body + 2);
            rate = Le32(p + body + 4);
            blockAlign = Le16(p + body + 12);
            bits = Le16(p + body + 14);
        } else if (std::memcmp(ch, "data", 4) == 0) {
            // The format chunk has to come before the data: without it channels is still 0 and the
            // file is refused here. Passing also means blockAlign and rate are not 0 for the
            // divisions below. Two channels of 16 bits need blockAlign 4, so 176400 data bytes at
            // 44100 Hz are 44100 frames, or 1 second.
            if (channels < 1 || channels > 8 || rate < 1000 || rate > 192000 || bits % 8 != 0 ||
                bits < 8 || bits > 32 || blockAlign != channels * bits / 8) {
                problem = fmt::format(
                    "has an unusable format ({} channels, {} Hz, {} bits, {} bytes a frame)",
                    channels, rate, bits, blockAlign);
                return -1;
            }
            const uint64_t wholeFrames = size / blockAlign;  // a torn last frame is not counted
            return static_cast<float>(static_cast<double>(wholeFrames) / rate);
        }
        // Chunks start at even offsets, so an odd size is followed by a pad byte: a body of 5
        // bytes at 20 puts the next chunk at 26.
        at = body + size + (size & 1);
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
    else if (Status s = ContentFile::Check(file, ContentFile::kMaxSoundBytes); !s)
        problem = s.error();

    if (!problem.empty()) {
        log::Errorf("Sound file {}: {}; it will be silent", key, problem);
        return nullptr;
    }
    auto clip = std::shared_ptr<AudioClip>(new AudioClip());
    clip->name_ = file.stem().string();
    clip->backendData_ = AudioOutput::Backend().Decode(key);
    clip->length_ = length > 0 ? length : 0;
    // Reached only on success, so a file that failed is read and reported again on the next Load.
    Cache()[key] = clip;
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::Silent(std::string name, float lengthSeconds) {
    auto clip = std::shared_ptr<AudioClip>(new AudioClip());
    clip->name_ = std::move(name);
    clip->length_ = lengthSeconds;
    return clip;
}

// Clips still in use live on, but the next Load of their path makes a new one.
void AudioClip::ClearCache() {
    Cache().clear();
}

}  // namespace ef
