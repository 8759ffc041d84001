#pragma once
// 16-bit PCM mono WAV, written and read by hand (RIFF header of 44 bytes, then the samples,
// little-endian).
#include <cstdint>
#include <filesystem>
#include <vector>

#include "engine/core/Result.hpp"
#include "tools/sfxgen/Clip.hpp"

namespace ef::sfxgen {

class WavFile {
  public:
    // Samples are clamped to -1..1 and rounded to the nearest 16-bit step.
    static std::vector<uint8_t> Encode(const Clip& clip);
    // Accepts only what Encode writes (PCM, mono, 16 bit); other chunks before "data" are skipped.
    static Result<Clip> Decode(const std::vector<uint8_t>& bytes);

    static Status Write(const std::filesystem::path& path, const std::vector<uint8_t>& bytes);
    static Result<std::vector<uint8_t>> Read(const std::filesystem::path& path);
};

}  // namespace ef::sfxgen
