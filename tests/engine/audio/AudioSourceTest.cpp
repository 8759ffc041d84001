/*
 * Checks how audio sources keep time, load their clips and are set up from scene files, with an
 * output that makes no sound. Clip lengths are turned into frame counts: frames are run, then the
 * source's clock and playing flag are read. Pausing works on two levels, one for the whole output
 * and one for a single source. The file tests write their own small WAV files into a temporary
 * directory and delete it at the end.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "engine/audio/AudioComponents.hpp"
#include "engine/audio/AudioOutput.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/core/Log.hpp"
#include "engine/scene/SceneFile.hpp"
#include "engine/time/Time.hpp"

namespace ef {
namespace {

// 0.25 s of 8 kHz mono 16-bit silence.
void WriteQuarterSecondWav(const std::filesystem::path& wav) {
    std::FILE* f = std::fopen(wav.c_str(), "wb");
    // 2000 samples at 8000 per second make 0.25 s; at two bytes each they take 4000 bytes.
    const uint32_t rate = 8000, samples = 2000, dataBytes = samples * 2;
    // Values are written in the host's byte order, which must be little-endian to match the RIFF
    // format.
    auto u32 = [&](uint32_t v) { std::fwrite(&v, 4, 1, f); };
    auto u16 = [&](uint16_t v) { std::fwrite(&v, 2, 1, f); };
    std::fwrite("RIFF", 1, 4, f);
    // The RIFF size counts what follows this field: 4 bytes for "WAVE", 24 for the format chunk
    // and 8 for the data chunk's header make 36, plus the samples, 4036 in all.
    u32(36 + dataBytes);
    std::fwrite("WAVEfmt ", 1, 8, f);
    // The format chunk's body is 16 bytes: PCM, one channel, sample rate, bytes per second
    // (16000), bytes per sample frame and bits per sample.
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    std::fwrite("data", 1, 4, f);
    u32(dataBytes);
    std::vector<char> zeros(dataBytes);
    std::fwrite(zeros.data(), 1, zeros.size(), f);
    std::fclose(f);
}

struct AudioTest : ::testing::Test {
    Runtime rt;
    AudioSystem audio;
    AudioSource* src = nullptr;
    void SetUp() override {
        // The output is shared static state, opened here before a source exists that could play on
        // it.
        AudioOutput::Open(/*silent=*/true);
        rt.AddSystem(&audio);
        rt.scenes().Register(0, "A", [](Scene&) { return Status{}; });
        ASSERT_TRUE(rt.scenes().LoadSceneImmediate(0).ok());
        src = rt.scenes().activeScene()->CreateGameObject("S")->AddComponent<AudioSource>();
    }
    // The pause flag belongs to the shared output and not to the fixture, so it is cleared even
    // when a test stops halfway; otherwise later tests would find their clocks frozen.
    void TearDown() override { AudioOutput::SetPaused(false); }
};

TEST_F(AudioTest, SilentOutputStillKeepsTimeOnRealTime) {
    src->clip = AudioClip::Silent("beep", 0.5f);
    src->Play();
    Time::SetTimeScale(0);  // audio follows real time, not the game's scale
    rt.RunFrames(15);
    EXPECT_TRUE(src->isPlaying());
    EXPECT_NEAR(src->time(), 0.25f, 1e-4f);
    // With the 15 frames before, this makes 31/60 s, one frame past the 0.5 s clip, so rounding
    // cannot decide whether it has ended.
    rt.RunFrames(16);
    EXPECT_FALSE(src->isPlaying());

    src->loop = true;
    src->Play();
    // 45 frames are 0.75 s, so the clock has wrapped once and reads 0.75 - 0.5 = 0.25 s. It also
    // shows that Play began again from 0.
    rt.RunFrames(45);
    EXPECT_TRUE(src->isPlaying());
    EXPECT_NEAR(src->time(), 0.25f, 1e-3f);
}

TEST_F(AudioTest, GlobalPauseAndSourcePauseFreezeTheClock) {
    src->clip = AudioClip::Silent("music", 10.0f);
    src->Play();
    rt.RunFrames(6);
    AudioOutput::SetPaused(true);
    rt.RunFrames(60);
    // Six frames gave 0.1 s, and the 60 under the global pause added nothing.
    EXPECT_NEAR(src->time(), 0.1f, 1e-4f);
    AudioOutput::SetPaused(false);
    src->Pause();
    rt.RunFrames(60);
    EXPECT_FALSE(src->isPlaying());
    src->UnPause();
    rt.RunFrames(6);
    // After the source's own pause, UnPause carries on from 0.1 s, and six more frames make 0.2 s.
    // Play is not called again.
    EXPECT_NEAR(src->time(), 0.2f, 1e-4f);
}

TEST_F(AudioTest, OneShotsOverlapAndExpire) {
    auto shot = AudioClip::Silent("coin", 0.1f);
    src->PlayOneShot(shot);
    src->PlayOneShot(shot);
    EXPECT_EQ(src->oneShotCount(), 2);
    // Seven frames are about 0.117 s, just past the 0.1 s clip, so both shots have run out. They
    // were counted apart although they share one clip.
    rt.RunFrames(7);
    EXPECT_EQ(src->oneShotCount(), 0);
}

TEST_F(AudioTest, ReadsWavLengthsAndReportsBadFiles) {
    // The process id in the name keeps test runs that happen at the same time out of each other's
    // files.
    const auto dir =
        std::filesystem::temp_directory_path() / ("ef-audio-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto wav = dir / "quarter.wav";
    WriteQuarterSecondWav(wav);
    auto clip = AudioClip::Load(wav);
    ASSERT_TRUE(clip);
    EXPECT_NEAR(clip->length(), 0.25f, 1e-6f);
    EXPECT_EQ(AudioClip::Load(wav).get(), clip.get()) << "loaded once, shared";

    const auto junk = dir / "junk.wav";
    {
        std::FILE* f = std::fopen(junk.c_str(), "wb");
        std::fputs("not audio", f);
        // The file must be closed before Load reads it, or the text could still sit in the
        // stream's buffer.
        std::fclose(f);
    }
    log::LogCapture cap;
    // A failed load gives a null clip and an error in the log that names the file, for bad
    // contents and for a missing file alike.
    EXPECT_EQ(AudioClip::Load(junk), nullptr);
    EXPECT_EQ(AudioClip::Load(dir / "missing.wav"), nullptr);
    EXPECT_TRUE(cap.Contains(log::Level::Error, "junk.wav is not a RIFF/WAVE file"));
    EXPECT_TRUE(cap.Contains(log::Level::Error, "missing.wav cannot be opened"));
    std::filesystem::remove_all(dir);
}

TEST_F(AudioTest, SceneFilesLayOutSourcesThatWaitUntilEnabledToPlayOnAwake) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("ef-audio-scene-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string wav = (dir / "loop.wav").string();
    WriteQuarterSecondWav(wav);
    ComponentRegistry registry;
    RegisterAudioComponents(registry);
    SceneFileOptions options;
    options.registry = &registry;
    // The two sources differ in the enabled flag and the volume, so the flag alone accounts for
    // Off staying silent. The WAV path goes in unescaped and must hold no quote or backslash.
    const std::string json = R"({"objects": [
        {"name": "On", "components": [{"type": "AudioSource", "fields": {"clipFile": ")" +
                             wav +
                             R"(", "loop": true, "playOnAwake": true, "volume": 0.5}}]},
        {"name": "Off", "components": [{"type": "AudioSource", "enabled": false, "fields": {
            "clipFile": ")" + wav +
                             R"(", "loop": true, "playOnAwake": true}}]}]})";
    Scene& s = *rt.scenes().activeScene();
    ASSERT_TRUE(LoadSceneJson(json, "sources.json", s, options).ok());
    auto* on = s.Find("On")->GetComponent<AudioSource>();
    auto* off = s.Find("Off")->GetComponent<AudioSource>();
    ASSERT_TRUE(on->clip);
    EXPECT_EQ(on->clip, off->clip) << "the file is loaded once";
    // No frame has run since the load, so playing on awake must begin while the scene is being
    // built.
    EXPECT_TRUE(on->isPlaying());
    EXPECT_TRUE(on->loop);
    EXPECT_EQ(on->volume, 0.5f);
    EXPECT_FALSE(off->isPlaying()) << "a disabled source does not play on awake";
    rt.RunFrames(30);  // twice the clip: it loops
    EXPECT_TRUE(on->isPlaying());
    EXPECT_FALSE(LoadSceneJson(R"({"objects": [{"name": "Loud", "components": [
        {"type": "AudioSource", "fields": {"volume": 2}}]}]})",
                               "loud.json", s, options)
                     .ok())
        << "a volume above 1 is refused";
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace ef
