#pragma once
// Everything the generator makes: the named effects and music tracks that the game requests
// by name, the clips components hold directly, and the manifest (sounds.json) that maps names
// to files.
#include <filesystem>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Result.hpp"
#include "tools/sfxgen/Clip.hpp"

namespace ef::sfxgen {

enum class SoundKind { Effect, Music };

// One generated file.
struct GeneratedFile {
    std::string file;   // file name inside the output folder
    bool loop = false;  // written to loop seamlessly
    Clip (*render)() = nullptr;
};

// A name the game requests (effect by Shot, track by PlayMusic) and the files behind it.
struct NamedSound {
    std::string name;  // exactly as callers spell it
    SoundKind kind = SoundKind::Effect;
    std::vector<std::string> files;
};

// A clip a component holds in a field of its own, and the file it is given.
struct ClipBinding {
    std::string component;
    std::string field;
    std::string file;
};

class SoundBank {
  public:
    static const std::vector<GeneratedFile>& Files();
    static const std::vector<NamedSound>& Named();
    static const std::vector<ClipBinding>& Bindings();

    static const GeneratedFile* FindFile(std::string_view file);
    static const NamedSound* FindNamed(std::string_view name);

    // File name for a sound name: letters, digits, '-' and '_' are kept, anything else becomes
    // '_', so every name stays recognisable and safe on any file system.
    static std::string SafeFileName(std::string_view name);

    // The WAV bytes of one generated file.
    static std::vector<uint8_t> Render(const GeneratedFile& file);

    // The manifest text: {"sounds":[{"name":...,"files":[...]}],
    // "tracks":[{"name":...,"file":...}], "clips":[{"component":...,"field":...,"file":...}]}.
    static std::string ManifestJson();

    // Writes every file and sounds.json into dir (created if missing). With stats, one line of
    // levels per file is printed there.
    static Status WriteAll(const std::filesystem::path& dir, std::ostream* stats);
};

}  // namespace ef::sfxgen
