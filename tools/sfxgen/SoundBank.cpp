/*
 * Turns three constant recipe tables into the sound files and the manifest that describes them.
 * Files(), Named() and Bindings() each build one list on first use and keep it for the rest of the
 * run, and the two lookups search those lists. WriteAll() renders and writes the files in list
 * order, then saves the text from ManifestJson(). Recipes, names and bindings meet only through
 * file names, so these must come from the same three helper functions wherever a file is
 * mentioned.
 */
#include "tools/sfxgen/SoundBank.hpp"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <ostream>
#include <system_error>

#include "tools/sfxgen/Processing.hpp"
#include "tools/sfxgen/Recipes.hpp"
#include "tools/sfxgen/WavFile.hpp"

namespace ef::sfxgen {
namespace {

// Effects carry no prefix, so "OpenDoor" becomes "OpenDoor.wav". Files(), Named() and Bindings()
// call this separately and their results must match.
std::string EffectFile(std::string_view name) {
    return SoundBank::SafeFileName(name) + ".wav";
}
// The prefix keeps a track apart from an effect or clip of the same name: "BG" gives
// "music_BG.wav".
std::string TrackFile(std::string_view name) {
    return "music_" + SoundBank::SafeFileName(name) + ".wav";
}
std::string ClipFile(std::string_view name) {
    return "clip_" + SoundBank::SafeFileName(name) + ".wav";
}

// The render pointer is a plain function without arguments, so a recipe has to hold all its
// settings itself.
struct EffectRecipe {
    const char* name;
    Clip (*render)();
};

// The names the game requests with Shot, in the order of the sound table.
const EffectRecipe kEffects[] = {
    {"button", recipe::Button},
    {"Click", recipe::Click},
    {"ClickCoinPet", recipe::ClickCoinPet},
    {"PlayerSwap", recipe::PlayerSwap},
    {"JumpFire", recipe::JumpFire},
    {"JumpIce", recipe::JumpIce},
    {"jump", recipe::Jump},
    {"Die", recipe::Die},
    {"YeahMale", recipe::YeahMale},
    {"YeahFemale", recipe::YeahFemale},
    {"Yeah", recipe::Yeah},
    {"OpenDoor", recipe::OpenDoor},
    {"CloseDoor", recipe::CloseDoor},
    {"KeyCollect", recipe::KeyCollect},
    {"BreakCage", recipe::BreakCage},
    {"GatCan", recipe::GatCan},
    {"pushbutton", recipe::PushButton},
    {"RockFail", recipe::RockFail},
    {"SpikeBreak", recipe::SpikeBreak},
    {"Diamon", recipe::Diamon},
    {"MagnetCollect", recipe::MagnetCollect},
    {"LetterColect", recipe::LetterColect},
    {"EggCrack", recipe::EggCrack},
    {"Win", recipe::Win},
    {"RandomSFX", recipe::RandomSfx},
    {"Spin", recipe::Spin},
    {"BoxAppear", recipe::BoxAppear},
    {"OpenBox", recipe::OpenBox},
    {"OpenCard", recipe::OpenCard},
    {"LevelUp", recipe::LevelUp},
    {"StartAttack", recipe::StartAttack},
    {"EnemyYeah", recipe::EnemyYeah},
    {"EnemyDead", recipe::EnemyDead},
};

// Files() marks these as loops and ManifestJson() writes loop true for them, so a track that
// should play once would need a change in both places.
const EffectRecipe kTracks[] = {
    {"BG", recipe::MusicBg},
    {"BossBG", recipe::MusicBossBg},
};

// Unlike effects and tracks, clips mix loops with one-shot sounds, so each row states which it is.
struct ClipRecipe {
    const char* name;
    bool loop;
    Clip (*render)();
};

// These names do not reach Named(); Bindings() repeats them as text. Rename a clip in both places,
// or the manifest will point to a file that is not generated.
const ClipRecipe kClips[] = {
    {"sawLoop", true, recipe::SawLoop},
    {"wheelLoop", true, recipe::WheelLoop},
    {"orbitLoop", true, recipe::OrbitLoop},
    {"scrollerLoop", true, recipe::ScrollerLoop},
    {"boxSlideLoop", true, recipe::BoxSlideLoop},
    {"chainCreakLoop", true, recipe::ChainCreakLoop},
    {"attackLoop", true, recipe::AttackLoop},
    {"springBuzz", false, recipe::SpringBuzz},
    {"countdownWarning", false, recipe::CountdownWarning},
    {"dropItem", false, recipe::DropItem},
};

// Quotes the text and escapes what JSON forbids inside a string. Bytes from 0x80 up pass through
// unchanged, so UTF-8 input stays UTF-8.
std::string JsonString(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
            out += escaped;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

// Binary mode keeps "\n" as a single byte on Windows too, so the manifest has the same bytes on
// each platform.
Status WriteText(const std::filesystem::path& path, const std::string& text) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) return Fail("Cannot open " + path.string() + " for writing");
    file << text;
    if (!file) return Fail("Cannot write " + path.string());
    return {};
}

// Converts a linear level to dB relative to full scale: 1.0 gives 0 and 0.5 about -6.02. Silence
// has no logarithm, so it is reported as -120.
double Decibels(float level) {
    return level > 0.0f ? 20.0 * std::log10(level) : -120.0;
}

}  // namespace

// The mapping can merge names: "a b" and "a_b" both give "a_b". Two entries of the same table that
// differ only in replaced characters would therefore share one file.
std::string SoundBank::SafeFileName(std::string_view name) {
    std::string out;
    for (char c : name) {
        const bool keep = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                          (c >= '0' && c <= '9') || c == '-' || c == '_';
        out += keep ? c : '_';
    }
    // An empty name still needs a usable file stem.
    return out.empty() ? "_" : out;
}

// The list is const and lives until the program ends, so references to it and pointers from
// FindFile() stay valid.
const std::vector<GeneratedFile>& SoundBank::Files() {
    static const std::vector<GeneratedFile> files = [] {
        std::vector<GeneratedFile> list;
        for (const auto& e : kEffects) list.push_back({EffectFile(e.name), false, e.render});
        for (const auto& t : kTracks) list.push_back({TrackFile(t.name), true, t.render});
        // The flag only describes the clip to the manifest and the stats; it is not passed to the
        // recipe, which must make the ends meet itself.
        for (const auto& c : kClips) list.push_back({ClipFile(c.name), c.loop, c.render});
        return list;
    }();
    return files;
}

// Lists effects before tracks, each with exactly one file. Clips are left out because components
// hold them by field, not by name.
const std::vector<NamedSound>& SoundBank::Named() {
    static const std::vector<NamedSound> named = [] {
        std::vector<NamedSound> list;
        for (const auto& e : kEffects)
            list.push_back({e.name, SoundKind::Effect, {EffectFile(e.name)}});
        for (const auto& t : kTracks)
            list.push_back({t.name, SoundKind::Music, {TrackFile(t.name)}});
        return list;
    }();
    return named;
}

// One file may serve several fields, as countdownWarning does for leftMoves5 and leftSeconds10.
// Effect files can be bound too, which saves a second copy of the same sound.
const std::vector<ClipBinding>& SoundBank::Bindings() {
    // Element sounds get their own loops; the level-map player reuses the matching effects.
    static const std::vector<ClipBinding> bindings = {
        {"Saw", "audioSource", ClipFile("sawLoop")},
        {"Rotate4ItemController", "audioSource", ClipFile("wheelLoop")},
        {"aroundMe", "audioSource", ClipFile("orbitLoop")},
        {"OffsetScroller", "audioSource", ClipFile("scrollerLoop")},
        {"BoxMoving", "audioSource", ClipFile("boxSlideLoop")},
        {"BridgeChain", "audioSource", ClipFile("chainCreakLoop")},
        {"Bounce", "bounceSfx", ClipFile("springBuzz")},
        {"StickClashAudioManager", "attackLoopClip", ClipFile("attackLoop")},
        {"SoundMasterController", "menuClick", EffectFile("Click")},
        {"SoundMasterController", "menuPopup", EffectFile("BoxAppear")},
        {"SoundMasterController", "menuCheck", EffectFile("button")},
        {"SoundMasterController", "screenChange", EffectFile("PlayerSwap")},
        {"SoundMasterController", "winCoins", EffectFile("ClickCoinPet")},
        {"SoundMasterController", "winLevel", EffectFile("Win")},
        {"SoundMasterController", "looseLevel", EffectFile("Die")},
        {"SoundMasterController", "getStar", EffectFile("MagnetCollect")},
        {"SoundMasterController", "buy", EffectFile("Diamon")},
        {"SoundMasterController", "leftMoves5", ClipFile("countdownWarning")},
        {"SoundMasterController", "leftSeconds10", ClipFile("countdownWarning")},
        {"SoundMasterController", "good", EffectFile("LetterColect")},
        {"SoundMasterController", "dropItem", ClipFile("dropItem")},
    };
    return bindings;
}

// Linear search by full file name, prefix and ".wav" included; null when nothing matches.
const GeneratedFile* SoundBank::FindFile(std::string_view file) {
    for (const auto& f : Files()) {
        if (f.file == file) return &f;
    }
    return nullptr;
}

// The match is case-sensitive, so "click" does not find "Click".
const NamedSound* SoundBank::FindNamed(std::string_view name) {
    for (const auto& n : Named()) {
        if (n.name == name) return &n;
    }
    return nullptr;
}

// Synthesises the sound again on each call; nothing is cached.
std::vector<uint8_t> SoundBank::Render(const GeneratedFile& file) {
    return WavFile::Encode(file.render());
}

std::string SoundBank::ManifestJson() {
    // Written by hand, one entry per line, so the committed file diffs readably.
    std::string out = "{\n  \"sounds\": [";
    // The separator starts as a bare newline and gains its comma after the first entry, so no
    // comma trails the last one. It is reset before each of the three arrays.
    const char* separator = "\n";
    for (const auto& n : Named()) {
        if (n.kind != SoundKind::Effect) continue;
        out += separator;
        out += "    {\"name\":";
        out += JsonString(n.name);
        out += ",\"files\":[";
        for (size_t i = 0; i < n.files.size(); ++i) {
            if (i > 0) out += ',';
            out += JsonString(n.files[i]);
        }
        out += "]}";
        separator = ",\n";
    }
    out += "\n  ],\n  \"tracks\": [";
    separator = "\n";
    for (const auto& n : Named()) {
        if (n.kind != SoundKind::Music) continue;
        out += separator;
        out += "    {\"name\":";
        out += JsonString(n.name);
        out += ",\"file\":";
        // A track has a single "file" where an effect has a list, so only the first name is
        // written; front() needs the list to be non-empty, as Named() makes it.
        out += JsonString(n.files.front());
        out += ",\"loop\":true}";
        separator = ",\n";
    }
    out += "\n  ],\n  \"clips\": [";
    separator = "\n";
    for (const auto& b : Bindings()) {
        // A binding stores no loop flag, so it is looked up from the generated file. A file name
        // that is not found is written as loop false.
        const GeneratedFile* generated = FindFile(b.file);
        out += separator;
        out += "    {\"component\":";
        out += JsonString(b.component);
        out += ",\"field\":";
        out += JsonString(b.field);
        out += ",\"file\":";
        out += JsonString(b.file);
        out += generated != nullptr && generated->loop ? ",\"loop\":true}" : ",\"loop\":false}";
        separator = ",\n";
    }
    out += "\n  ]\n}\n";
    return out;
}

// Stops at the first failure and returns it. Files written before that stay in the folder.
Status SoundBank::WriteAll(const std::filesystem::path& dir, std::ostream* stats) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    // The error code is tested rather than the return value, because create_directories also
    // returns false when the folder already exists.
    if (ec) return Fail("Cannot create " + dir.string() + ": " + ec.message());
    for (const auto& f : Files()) {
        // Rendered once and used for both the file and the stats. The levels are measured on the
        // float samples, before Encode() clamps them, so a peak above 0 dBFS shows that the file
        // is clipped.
        const Clip clip = f.render();
        if (Status written = WavFile::Write(dir / f.file, WavFile::Encode(clip)); !written)
            return written;
        if (stats != nullptr) {
            const Levels levels = Measure(clip);
            char line[160];
            std::snprintf(line, sizeof line,
                          "%-28s %6.2f s %6d Hz  peak %6.2f dBFS  rms %6.2f dBFS  dc %+.5f%s\n",
                          f.file.c_str(), clip.Seconds(), clip.SampleRate(), Decibels(levels.peak),
                          Decibels(levels.rms), levels.dc, f.loop ? "  loop" : "");
            *stats << line;
        }
    }
    // The manifest goes last, so a failed sound file leaves no new manifest behind.
    return WriteText(dir / "sounds.json", ManifestJson());
}

}  // namespace ef::sfxgen
