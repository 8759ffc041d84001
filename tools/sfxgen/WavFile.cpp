/*
 * Converts clips to and from WAV bytes, and moves such bytes to and from disk. Encode() writes a
 * fixed header followed by the samples; Decode() walks the chunks until it reaches the data,
 * checking sizes and format on the way. Memory and disk work are kept apart, so encoding and
 * decoding can be used without files. Failures come back as messages in the result.
 */
#include "tools/sfxgen/WavFile.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

namespace ef::sfxgen {
namespace {

constexpr size_t kHeaderBytes = 44;

// Emits the lowest byte first by shifting, so the output does not depend on the machine's byte
// order.
void PutU32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

void PutU16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

// The tag must have at least four characters; the terminator is not copied.
void PutTag(std::vector<uint8_t>& out, const char* tag) {
    out.insert(out.end(), tag, tag + 4);
}

// Does no bounds check: the caller must make sure that four bytes exist at this offset. The casts
// come before the shifts so that a high top byte does not overflow a signed int.
uint32_t GetU32(const std::vector<uint8_t>& in, size_t at) {
    return static_cast<uint32_t>(in[at]) | static_cast<uint32_t>(in[at + 1]) << 8 |
           static_cast<uint32_t>(in[at + 2]) << 16 | static_cast<uint32_t>(in[at + 3]) << 24;
}

uint16_t GetU16(const std::vector<uint8_t>& in, size_t at) {
    return static_cast<uint16_t>(in[at] | in[at + 1] << 8);
}

// Checks the bounds itself, so a position near the end gives false instead of reading past it.
bool TagAt(const std::vector<uint8_t>& in, size_t at, const char* tag) {
    return at + 4 <= in.size() && std::memcmp(in.data() + at, tag, 4) == 0;
}

}  // namespace

std::vector<uint8_t> WavFile::Encode(const Clip& clip) {
    const auto& samples = clip.Samples();
    // Two bytes per sample, as the format is mono and 16 bit.
    const auto dataBytes = static_cast<uint32_t>(samples.size() * 2);
    const auto rate = static_cast<uint32_t>(clip.SampleRate());
    std::vector<uint8_t> out;
    out.reserve(kHeaderBytes + dataBytes);
    PutTag(out, "RIFF");
    // The RIFF size leaves out its own tag and size field: 44 + data - 8. For 100 samples that is
    // 236 in a file of 244 bytes.
    PutU32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    // Length of the format chunk's body, the six fields up to the bits per sample.
    PutU32(out, 16);
    PutU16(out, 1);  // PCM
    PutU16(out, 1);  // mono
    PutU32(out, rate);
    PutU32(out, rate * 2);  // bytes per second
    PutU16(out, 2);         // bytes per frame
    PutU16(out, 16);        // bits per sample
    PutTag(out, "data");
    PutU32(out, dataBytes);
    for (float s : samples) {
        const float clamped = std::clamp(s, -1.0f, 1.0f);
        // Scaling by 32767 keeps both ends in range: 1 gives 32767 and -1 gives -32767, while 0.5
        // (16383.5) rounds to 16384.
        const auto v = static_cast<int16_t>(std::lround(clamped * 32767.0f));
        PutU16(out, static_cast<uint16_t>(v));
    }
    return out;
}

Result<Clip> WavFile::Decode(const std::vector<uint8_t>& bytes) {
    // The size stored in the RIFF header is not consulted; the actual byte count sets the limits.
    if (bytes.size() < kHeaderBytes || !TagAt(bytes, 0, "RIFF") || !TagAt(bytes, 8, "WAVE")) {
        return Fail("Not a RIFF/WAVE file, sound not loaded");
    }
    // The first chunk follows "RIFF", the size and "WAVE", 12 bytes in all.
    size_t at = 12;
    int rate = 0;
    bool haveFormat = false;
    while (at + 8 <= bytes.size()) {
        const uint32_t chunkBytes = GetU32(bytes, at + 4);
        const size_t body = at + 8;
        // Checked before the body is read, since the GetU16() and GetU32() calls below rely on it.
        if (body + chunkBytes > bytes.size())
            return Fail("WAV chunk runs past the end of the file");
        if (TagAt(bytes, at, "fmt ")) {
            // The fields read below reach up to byte 15 of the body. Longer format chunks are
            // accepted and their extra bytes ignored.
            if (chunkBytes < 16) return Fail("WAV format chunk is too short");
            const uint16_t format = GetU16(bytes, body);
            const uint16_t channels = GetU16(bytes, body + 2);
            const uint16_t bits = GetU16(bytes, body + 14);
            if (format != 1 || channels != 1 || bits != 16) {
                return Fail("WAV is not 16-bit PCM mono (format " + std::to_string(format) + ", " +
                            std::to_string(channels) + " channels, " + std::to_string(bits) +
                            " bits)");
            }
            rate = static_cast<int>(GetU32(bytes, body + 4));
            if (rate <= 0) return Fail("WAV sample rate is 0");
            haveFormat = true;
        } else if (TagAt(bytes, at, "data")) {
            // The clip needs the rate on construction, so the format has to be known by now.
            if (!haveFormat) return Fail("WAV data chunk comes before its format chunk");
            Clip clip(rate, 0.0);
            auto& s = clip.Samples();
            // An odd last byte is dropped by the division.
            s.resize(chunkBytes / 2);
            for (size_t i = 0; i < s.size(); ++i) {
                // The cast to int16_t restores the sign: 0xFFFF becomes -1, not 65535. The divisor
                // matches the scale in Encode().
                s[i] = static_cast<float>(static_cast<int16_t>(GetU16(bytes, body + 2 * i))) /
                       32767.0f;
            }
            return clip;
        }
        // RIFF chunks start on even offsets, so an odd size is followed by one padding byte: a
        // 5-byte body advances by 6.
        at = body + chunkBytes + (chunkBytes & 1u);
    }
    return Fail("WAV has no data chunk");
}

// Replaces an existing file. The folder must already exist, because opening the stream does not
// create it.
Status WavFile::Write(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) return Fail("Cannot open " + path.string() + " for writing");
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    if (!file) return Fail("Cannot write " + path.string());
    return {};
}

Result<std::vector<uint8_t>> WavFile::Read(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return Fail("Cannot open " + path.string());
    // The extra parentheses stop this line from being parsed as a function declaration.
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                               std::istreambuf_iterator<char>());
    return bytes;
}

}  // namespace ef::sfxgen
