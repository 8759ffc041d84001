// The generated sounds: every name the game requests has a file, the committed files are what
// the generator makes today (byte-stable across runs), and every file meets the level rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/sfxgen/Processing.hpp"
#include "tools/sfxgen/Recipes.hpp"
#include "tools/sfxgen/Sequencer.hpp"
#include "tools/sfxgen/SoundBank.hpp"
#include "tools/sfxgen/WavFile.hpp"

namespace ef::sfxgen {
namespace {

namespace fs = std::filesystem;

constexpr float kLsb = 1.0f / 32767.0f;

// Every name callers pass to Shot and PlayMusic, spelled exactly as they spell it.
const std::vector<std::string> kEffectNames = {
    "button",      "Click",      "ClickCoinPet",  "PlayerSwap",   "JumpFire",   "JumpIce",
    "jump",        "Die",        "YeahMale",      "YeahFemale",   "Yeah",       "OpenDoor",
    "CloseDoor",   "KeyCollect", "BreakCage",     "GatCan",       "pushbutton", "RockFail",
    "SpikeBreak",  "Diamon",     "MagnetCollect", "LetterColect", "EggCrack",   "Win",
    "RandomSFX",   "Spin",       "BoxAppear",     "OpenBox",      "OpenCard",   "LevelUp",
    "StartAttack", "EnemyYeah",  "EnemyDead",
};
const std::vector<std::string> kTrackNames = {"BG", "BossBG"};

fs::path AudioDir() {
    const char* content = std::getenv("EF_CONTENT_DIR");
    return fs::path(content != nullptr ? content : "content") / "audio";
}

nlohmann::json ReadManifest() {
    std::ifstream file(AudioDir() / "sounds.json");
    if (!file) return nullptr;
    return nlohmann::json::parse(file, nullptr, false);
}

Clip LoadWav(const fs::path& path) {
    auto bytes = WavFile::Read(path);
    if (!bytes) {
        ADD_FAILURE() << bytes.error();
        return Clip(kEffectRate, 0.0);
    }
    auto clip = WavFile::Decode(*bytes);
    if (!clip) {
        ADD_FAILURE() << path << ": " << clip.error();
        return Clip(kEffectRate, 0.0);
    }
    return clip.take();
}

TEST(SfxgenManifest, EveryRequestedNameHasItsFiles) {
    const nlohmann::json manifest = ReadManifest();
    ASSERT_TRUE(manifest.is_object())
        << "content/audio/sounds.json is missing or not JSON; run sfxgen";

    std::set<std::string> effects, tracks;
    for (const auto& sound : manifest.at("sounds")) {
        const std::string name = sound.at("name");
        EXPECT_TRUE(effects.insert(name).second) << "effect listed twice: " << name;
        ASSERT_FALSE(sound.at("files").empty()) << name;
        for (const std::string file : sound.at("files")) {
            EXPECT_TRUE(fs::is_regular_file(AudioDir() / file)) << name << " -> " << file;
        }
    }
    for (const auto& track : manifest.at("tracks")) {
        const std::string name = track.at("name");
        EXPECT_TRUE(tracks.insert(name).second) << "track listed twice: " << name;
        EXPECT_TRUE(fs::is_regular_file(AudioDir() / track.at("file").get<std::string>())) << name;
    }
    EXPECT_EQ(effects, std::set<std::string>(kEffectNames.begin(), kEffectNames.end()));
    EXPECT_EQ(tracks, std::set<std::string>(kTrackNames.begin(), kTrackNames.end()));

    for (const auto& clip : manifest.at("clips")) {
        const std::string file = clip.at("file");
        EXPECT_TRUE(fs::is_regular_file(AudioDir() / file))
            << clip.at("component") << "." << clip.at("field") << " -> " << file;
    }
}

TEST(SfxgenManifest, CommittedManifestMatchesGenerator) {
    std::ifstream file(AudioDir() / "sounds.json", std::ios::binary);
    const std::string committed((std::istreambuf_iterator<char>(file)),
                                std::istreambuf_iterator<char>());
    EXPECT_EQ(committed, SoundBank::ManifestJson())
        << "content/audio is stale; run sfxgen content/audio";
}

TEST(SfxgenManifest, FileNamesAreSafeAndDistinctIgnoringCase) {
    EXPECT_EQ(SoundBank::SafeFileName("Diamon"), "Diamon");
    EXPECT_EQ(SoundBank::SafeFileName("Boss BG/2"), "Boss_BG_2");
    EXPECT_EQ(SoundBank::SafeFileName("../x"), "___x");
    EXPECT_EQ(SoundBank::SafeFileName(""), "_");

    // Case-insensitive file systems must not merge two sounds into one file.
    std::set<std::string> folded;
    for (const auto& f : SoundBank::Files()) {
        std::string lower = f.file;
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        EXPECT_TRUE(folded.insert(lower).second) << f.file;
    }
}

TEST(SfxgenDeterminism, SameRecipeGivesSameBytes) {
    // Noise, random timing, the voice and a loop cut: the parts that could drift between runs.
    for (const char* name :
         {"Diamon.wav", "RockFail.wav", "YeahMale.wav", "clip_chainCreakLoop.wav"}) {
        const GeneratedFile* file = SoundBank::FindFile(name);
        ASSERT_NE(file, nullptr) << name;
        const std::vector<uint8_t> first = SoundBank::Render(*file);
        const std::vector<uint8_t> second = SoundBank::Render(*file);
        ASSERT_GT(first.size(), 44u) << name;
        EXPECT_TRUE(first == second) << name << " differs between two renders";
    }
}

// The committed files are what the generator makes now (to within rounding, so a compiler
// that evaluates a libm call one bit differently does not fail the build).
TEST(SfxgenDeterminism, CommittedFilesMatchGenerator) {
    for (const auto& f : SoundBank::Files()) {
        SCOPED_TRACE(f.file);
        const Clip committed = LoadWav(AudioDir() / f.file);
        auto fresh = WavFile::Decode(SoundBank::Render(f));
        ASSERT_TRUE(fresh.ok()) << fresh.error();
        ASSERT_EQ(committed.SampleRate(), fresh->SampleRate());
        ASSERT_EQ(committed.Samples().size(), fresh->Samples().size())
            << "content/audio is stale; run sfxgen content/audio";
        float worst = 0.0f;
        for (size_t i = 0; i < committed.Samples().size(); ++i) {
            worst = std::max(worst, std::fabs(committed.Samples()[i] - fresh->Samples()[i]));
        }
        EXPECT_LE(worst, 2.5f * kLsb) << "content/audio is stale; run sfxgen content/audio";
    }
}

TEST(SfxgenLevels, EveryFileIsCleanAndWithinLevel) {
    uintmax_t totalBytes = 0;
    for (const auto& f : SoundBank::Files()) {
        SCOPED_TRACE(f.file);
        const fs::path path = AudioDir() / f.file;
        const Clip clip = LoadWav(path);
        totalBytes += fs::file_size(path);
        const auto& s = clip.Samples();
        ASSERT_FALSE(s.empty());
        const Levels levels = Measure(clip);

        // Normalised to -1 dBFS, unless the loudness cap brought a dense sound down further.
        EXPECT_LE(levels.peak, kTargetPeak + kLsb);
        const bool capped = std::fabs(levels.rms - kMaxRms) < 0.005f;
        if (!capped) {
            EXPECT_GE(levels.peak, kTargetPeak - 2.0f * kLsb);
        }
        EXPECT_LE(levels.rms, kMaxRms + 0.005f);
        EXPECT_LT(std::fabs(levels.dc), 0.002f);  // below -54 dBFS

        const bool music = f.file.starts_with("music_");
        EXPECT_EQ(clip.SampleRate(), music ? kMusicRate : kEffectRate);
        if (music) {
            EXPECT_GE(clip.Seconds(), 30.0);
            EXPECT_LT(fs::file_size(path), 3u * 1024u * 1024u);
        }

        if (f.loop) {
            // The step from the last sample to the first is an ordinary step of this sound.
            std::vector<float> steps;
            for (size_t i = 1; i < s.size(); ++i) steps.push_back(std::fabs(s[i] - s[i - 1]));
            std::sort(steps.begin(), steps.end());
            const float usual = steps[steps.size() * 999 / 1000];
            EXPECT_LE(std::fabs(s.front() - s.back()), usual) << "the loop clicks at its seam";
        } else {
            EXPECT_LE(std::fabs(s.front()), kLsb) << "starts with a click";
            EXPECT_LE(std::fabs(s.back()), kLsb) << "ends with a click";
            EXPECT_LT(clip.Seconds(), 3.0);
        }
    }
    EXPECT_LT(totalBytes, 12u * 1024u * 1024u);
}

TEST(SfxgenSequencer, NoteNames) {
    const struct {
        const char* name;
        float hz;
    } cases[] = {
        {"A4", 440.0f},     {"C4", 261.626f}, {"F#3", 184.997f}, {"Bb2", 116.541f}, {"C0", 16.352f},
        {"G#8", 6644.875f}, {"a4", 440.0f},   {"H4", 0.0f},      {"C", 0.0f},       {"C#", 0.0f},
        {"C44", 0.0f},      {"Cx4", 0.0f},    {"", 0.0f},
    };
    for (const auto& c : cases) EXPECT_NEAR(Sequencer::NoteHz(c.name), c.hz, 0.01f) << c.name;
}

TEST(SfxgenSequencer, HeldNotesRestsAndWrapAround) {
    // At 60 beats per minute, steps of half a beat are 0.5 s: a rest, a note held for three
    // steps (1.0-2.5 s), a rest, and a note at 3.0 s whose release rings past the loop's end
    // and continues at its start.
    Clip loop(1000, 4.0);
    Sequencer seq(loop, 60.0);
    seq.SetLegato(1.0f);
    auto square = [](float hz, float hold) {
        Tone t;
        t.wave = Wave::Square;
        t.hz = hz;
        t.hold = hold;
        t.env = Adsr{0.0f, 0.0f, 1.0f, 0.2f};
        return std::vector<Tone>{t};
    };
    seq.Play(square, ". . A2 - - . A2 -", 0.0, 0.5);
    auto level = [&](double from, double to) {
        double sum = 0.0;
        const auto first = static_cast<size_t>(from * 1000), last = static_cast<size_t>(to * 1000);
        for (size_t i = first; i < last; ++i) sum += std::fabs(loop.Samples()[i]);
        return sum / static_cast<double>(last - first);
    };
    EXPECT_GT(level(0.01, 0.15), 0.05);  // the last note's release, wrapped to the start
    EXPECT_LT(level(0.3, 0.95), 0.01);   // the leading rests
    EXPECT_GT(level(1.1, 2.4), 0.5);     // the held note
    EXPECT_LT(level(2.75, 2.95), 0.01);  // the rest after its release
    EXPECT_GT(level(3.1, 3.9), 0.5);     // the last note
}

TEST(SfxgenWavFile, RoundTripsAndRejectsWhatItCannotRead) {
    Clip clip(22050, 0.01);
    for (size_t i = 0; i < clip.Samples().size(); ++i)
        clip.Samples()[i] = std::sin(i * 0.3f) * 0.5f;
    clip.Samples()[0] = 1.7f;  // out of range: clamps, never wraps around
    const std::vector<uint8_t> bytes = WavFile::Encode(clip);
    ASSERT_EQ(bytes.size(), 44u + clip.Samples().size() * 2);
    auto back = WavFile::Decode(bytes);
    ASSERT_TRUE(back.ok()) << back.error();
    EXPECT_EQ(back->SampleRate(), 22050);
    ASSERT_EQ(back->Samples().size(), clip.Samples().size());
    EXPECT_FLOAT_EQ(back->Samples()[0], 1.0f);
    for (size_t i = 1; i < clip.Samples().size(); ++i) {
        EXPECT_NEAR(back->Samples()[i], clip.Samples()[i], kLsb);
    }

    auto stereo = bytes;
    stereo[22] = 2;
    auto truncated = bytes;
    truncated.resize(100);
    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* message;
    } bad[] = {
        {"empty", {}, "Not a RIFF/WAVE file"},
        {"stereo", stereo, "not 16-bit PCM mono"},
        {"truncated", truncated, "runs past the end"},
    };
    for (const auto& b : bad) {
        auto decoded = WavFile::Decode(b.bytes);
        ASSERT_FALSE(decoded.ok()) << b.what;
        EXPECT_NE(decoded.error().find(b.message), std::string::npos)
            << b.what << ": " << decoded.error();
    }
}

}  // namespace
}  // namespace ef::sfxgen
