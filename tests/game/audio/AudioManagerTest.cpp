/*
 * Checks how the audio manager turns calls by name into playback on two sources, one for effects
 * and one for music. Effects pass through a short window per name that drops repeats; music
 * changes by fading the old track out and the new one in. Both volumes and the mute flag live in
 * the settings store, are read when a manager starts, and are written and applied together by its
 * switches. The tests step headless frames of 1/60 s and read the sources directly, so a stored
 * value must be in place before the manager is made.
 */
#include "tests/game/audio/AudioFixture.hpp"

#include <filesystem>

#include "game/audio/GameAudio.hpp"

namespace ef::game::test {
namespace {

using audio_AudioManager = AudioFixture;

// The count of started one-shots is what shows whether a call got through, since the clips
// themselves are silent.
TEST_F(audio_AudioManager, ANameIsHeardOncePerWindowOfRealTime) {
    AudioManager* m = MakeManager();
    ef::AudioSource* sfx = m->sfx.Get();
    ASSERT_NE(sfx, nullptr);
    ef::Time::SetTimeScale(0);  // the window runs on real time, paused game or not

    m->Shot("Diamon");
    m->Shot("Diamon");  // two coins collected in the same frame
    EXPECT_EQ(sfx->oneShotCount(), 1);
    rt->RunFrames(1);
    m->Shot("Diamon");  // still inside the window
    EXPECT_EQ(sfx->oneShotCount(), 1);
    m->Shot("button");  // another name is not held back
    EXPECT_EQ(sfx->oneShotCount(), 2);

    // Six more frames, so about 0.12 s have passed since the first call; the window must be over
    // by then.
    RunSeconds(0.1f);
    m->Shot("Diamon");
    EXPECT_EQ(sfx->oneShotCount(), 3);
}

TEST_F(audio_AudioManager, UnknownOrEmptyEntriesPlayNothingAndBlockNothing) {
    AudioManager* m = MakeManager({"Diamon"});
    m->sounds.push_back({"Empty", {}});
    m->Shot("diamon");  // names are case-sensitive
    m->Shot("Nope");
    m->Shot("Empty");
    EXPECT_EQ(m->sfx->oneShotCount(), 0);
    // A name that starts no sound must not be entered in the buffer either, or it would open a
    // window for something nobody heard.
    EXPECT_TRUE(AudioManager::mixBuffer.empty());
    // The result points into the vector itself, so adding sounds afterwards can leave it dangling.
    EXPECT_EQ(m->GetSoundByName("Diamon"), &m->sounds[0]);
    EXPECT_EQ(m->GetSoundByName("Nope"), nullptr);
}

TEST_F(audio_AudioManager, StartUpWritesMissingVolumesAndAppliesThem) {
    AudioManager* m = MakeManager();
    // The fallback of -1 lies outside the valid range, so reading 1 proves that the key was really
    // written.
    EXPECT_FLOAT_EQ(ef::Prefs::GetFloat("Music Volume", -1), 1);
    EXPECT_FLOAT_EQ(ef::Prefs::GetFloat("SFX Volume", -1), 1);
    // Music is played at 0.7 of its stored volume, effects at the full value; a stored 1 therefore
    // gives 0.7 here.
    EXPECT_FLOAT_EQ(m->music->volume, 0.7f);
    EXPECT_FLOAT_EQ(m->sfx->volume, 1);
    EXPECT_FALSE(ef::AudioOutput::Paused());
    // The fixture adds a single AudioSource, so the manager has to provide another: with a shared
    // one, the music fades would change the effects as well.
    EXPECT_NE(m->music.Get(), m->sfx.Get());
}

TEST_F(audio_AudioManager, SwitchesAndVolumesAreStoredAndApplied) {
    AudioManager* m = MakeManager();
    // The argument works as "off": true stores 0. Passing false stores 0.5 for the music, not the
    // volume from before, and 0.5 × 0.7 is the 0.35 heard; effects come back at 1.
    m->MusicOn(true);
    EXPECT_FLOAT_EQ(ef::Prefs::GetFloat("Music Volume", -1), 0);
    EXPECT_FLOAT_EQ(m->music->volume, 0);
    m->MusicOn(false);
    EXPECT_FLOAT_EQ(AudioManager::musicVolume(), 0.5f);
    EXPECT_FLOAT_EQ(m->music->volume, 0.35f);

    m->EffectOn(true);
    EXPECT_FLOAT_EQ(AudioManager::sfxVolume(), 0);
    m->Shot("Diamon");  // still starts, at volume 0
    EXPECT_EQ(m->sfx->oneShotCount(), 1);
    EXPECT_FLOAT_EQ(m->sfx->volume, 0);
    m->EffectOn(false);
    EXPECT_FLOAT_EQ(m->sfx->volume, 1);

    struct Case {
        float given, stored;
    };
    // Values are limited to 0 … 1 before they are stored: 1.5 becomes 1 and -0.2 becomes 0, while
    // 0.25 is kept and gives 0.175 on the music source.
    for (Case c : {Case{1.5f, 1}, Case{-0.2f, 0}, Case{0.25f, 0.25f}}) {
        m->ChangeMusicVolume(c.given);
        m->ChangeSFXVolume(c.given);
        EXPECT_FLOAT_EQ(ef::Prefs::GetFloat("Music Volume", -1), c.stored) << c.given;
        EXPECT_FLOAT_EQ(m->music->volume, c.stored * 0.7f) << c.given;
        EXPECT_FLOAT_EQ(m->sfx->volume, c.stored) << c.given;
    }
    // The limit applies on reading too, so a 7 that bypassed the manager still counts as 1.
    ef::Prefs::SetFloat("SFX Volume", 7);  // written by something else
    EXPECT_FLOAT_EQ(AudioManager::sfxVolume(), 1);
}

TEST_F(audio_AudioManager, VolumesAndMuteOutliveTheProcess) {
    const auto folder = std::filesystem::temp_directory_path() / "ef_audio_volumes";
    std::filesystem::remove_all(folder);
    const auto file = folder / "settings.db";
    {
        auto disk = ef::SettingsStore::Open(file);
        ASSERT_TRUE(disk.ok()) << disk.error();
        ef::Prefs::Install(disk->get());
        AudioManager* m = MakeManager();
        m->ChangeMusicVolume(0.25f);
        m->ChangeSFXVolume(0.5f);
        m->Mute(true);
        // The old manager has to be gone before the next one is made, or the second would stand
        // down as a duplicate. The frame lets the destruction take effect.
        ef::GameObject::Destroy(&m->gameObject());
        rt->RunFrames(1);
        // Prefs go back to the fixture's store before the block ends and closes the file, so they
        // never point at a destroyed store.
        ef::Prefs::Install(store.get());
    }
    // The pause belongs to the global output and outlives the manager. Cleared here, it can only
    // come back from the stored flag.
    ef::AudioOutput::SetPaused(false);
    auto reopened = ef::SettingsStore::Open(file);
    ASSERT_TRUE(reopened.ok()) << reopened.error();
    ef::Prefs::Install(reopened->get());
    AudioManager* m = MakeManager();
    EXPECT_FLOAT_EQ(m->music->volume, 0.25f * 0.7f);
    EXPECT_FLOAT_EQ(m->sfx->volume, 0.5f);
    EXPECT_TRUE(ef::AudioOutput::Paused());
    ef::GameObject::Destroy(&m->gameObject());
    rt->RunFrames(1);
    ef::Prefs::Install(store.get());
    // Closes the database before its folder is deleted; Prefs have already been moved off it.
    reopened->reset();
    std::filesystem::remove_all(folder);
}

TEST_F(audio_AudioManager, MuteIsTheGlobalPauseAndOnlyAStoredOneCounts) {
    AudioManager* m = MakeManager();
    m->Mute(true);
    EXPECT_TRUE(ef::AudioOutput::Paused());
    EXPECT_EQ(ef::Prefs::GetInt("IsMute", -1), 1);
    m->Mute(false);
    EXPECT_FALSE(ef::AudioOutput::Paused());
    EXPECT_EQ(ef::Prefs::GetInt("IsMute", -1), 0);
    // Only a stored 1 means muted; another non-zero number does not.
    ef::Prefs::SetInt("IsMute", 2);
    EXPECT_FALSE(AudioManager::IsMute());
}

TEST_F(audio_AudioManager, AStoredMuteHoldsEverythingFromStartUpIncludingMusic) {
    // Written before the manager exists, because the flag is applied at its start-up.
    ef::Prefs::SetInt("IsMute", 1);
    AudioManager* m = MakeManager();
    EXPECT_TRUE(ef::AudioOutput::Paused());
    m->PlayMusic("BG");
    RunSeconds(1);
    EXPECT_EQ(m->music->clip, Track(*m, "BG").track);
    EXPECT_TRUE(m->music->isPlaying());
    EXPECT_FLOAT_EQ(m->music->time(), 0);  // the fade ran, the track did not advance
}

TEST_F(audio_AudioManager, TheFirstTrackFadesInOverThreeTenthsOfASecondOnRealTime) {
    AudioManager* m = MakeManager();
    ef::Time::SetTimeScale(0);
    m->PlayMusic("BG");
    ef::AudioSource* music = m->music.Get();
    EXPECT_EQ(music->clip, Track(*m, "BG").track);  // no clip before: no fade-out
    EXPECT_TRUE(music->isPlaying());
    EXPECT_FLOAT_EQ(music->volume, 0);
    rt->RunFrames(9);  // 0.15 s
    // The fade factor equals the seconds elapsed: 0.15 after nine frames, times 0.7. After 21
    // frames, 0.35 s, the fade is over and the source is at its full 0.7.
    EXPECT_NEAR(music->volume, 0.15f * 0.7f, 0.02f);
    rt->RunFrames(12);
    EXPECT_FLOAT_EQ(music->volume, 0.7f);
    EXPECT_TRUE(music->loop);
    EXPECT_EQ(m->currentTrack, "BG");

    // The current track again: no restart, no fade.
    const float playedFor = music->time();
    m->PlayMusic("BG");
    rt->RunFrames(1);
    EXPECT_FLOAT_EQ(music->volume, 0.7f);
    EXPECT_GT(music->time(), playedFor);
}

TEST_F(audio_AudioManager, ADifferentTrackFadesOutThenIn) {
    AudioManager* m = MakeManager();
    m->PlayMusic("BG");
    RunSeconds(0.5f);
    ef::AudioSource* music = m->music.Get();

    m->PlayMusic("BossBG");
    EXPECT_NEAR(music->volume, 0.3f * 0.7f, 1e-5f);  // drops at once to 0.3 of full
    EXPECT_EQ(music->clip, Track(*m, "BG").track);
    // Nine frames bring the factor from 0.3 down to 0.15. After 19 frames, 0.32 s, the fade-out
    // has just ended and the clip is exchanged; 21 more complete the fade-in.
    rt->RunFrames(9);
    EXPECT_NEAR(music->volume, 0.15f * 0.7f, 0.02f);
    rt->RunFrames(10);
    EXPECT_EQ(music->clip, Track(*m, "BossBG").track);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_LT(music->time(), 0.1f);  // the new track starts from its beginning
    EXPECT_LT(music->volume, 0.1f);
    rt->RunFrames(21);
    EXPECT_FLOAT_EQ(music->volume, 0.7f);
    EXPECT_EQ(m->currentTrack, "BossBG");
}

TEST_F(audio_AudioManager, AnUnknownTrackOrAnEmptyNameStopsTheMusic) {
    AudioManager* m = MakeManager();
    m->PlayMusic("BG");
    RunSeconds(0.5f);
    m->PlayMusic("");
    // Longer than the 0.3 s fade-out, after which the source is stopped and its clip released.
    RunSeconds(0.4f);
    EXPECT_FALSE(m->music->isPlaying());
    EXPECT_EQ(m->music->clip, nullptr);
    EXPECT_EQ(m->currentTrack, "BG");  // "" leaves the current track

    m->PlayMusic("BG");  // still the current track: ignored, the music stays off
    RunSeconds(0.4f);
    EXPECT_FALSE(m->music->isPlaying());

    // An unknown name does become the current track, unlike the empty one. That is why "BG" counts
    // as a change afterwards and starts again.
    m->PlayMusic("Nope");
    RunSeconds(0.4f);
    EXPECT_FALSE(m->music->isPlaying());
    EXPECT_EQ(m->currentTrack, "Nope");
    m->PlayMusic("BG");
    RunSeconds(0.4f);
    EXPECT_TRUE(m->music->isPlaying());
}

TEST_F(audio_AudioManager, WithoutAManagerTheCreatedOneIsSilent) {
    // The first request creates a manager with no sounds and no effects source, so both calls must
    // get through without either.
    CoreServices::Get().PlaySound("button");
    CoreServices::Get().PlayMusic("BG");
    rt->RunFrames(30);
    EXPECT_TRUE(logs.Contains(ef::log::Level::Error, "AudioManageris nothing"));
    AudioManager* m = AudioManager::Instance();
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(m->sounds.empty());
    EXPECT_EQ(m->sfx.Get(), nullptr);
    EXPECT_FALSE(m->music->isPlaying());
}

TEST_F(audio_AudioManager, TheGamesServicesReachTheSceneManagerAndASecondManagerStandsDown) {
    AudioManager* m = MakeManager();
    ef::GameObject* other = scene().CreateGameObject("Second");
    other->AddComponent<ef::AudioSource>();
    // The duplicate is removed from its object within the next frame, so this pointer must not be
    // used after that; the object itself stays.
    AudioManager* second = other->AddComponent<AudioManager>();
    rt->RunFrames(1);
    EXPECT_EQ(AudioManager::Instance(), m);
    EXPECT_EQ(other->GetComponent<AudioManager>(), nullptr);
    (void)second;

    CoreServices::Get().PlaySound("button");
    CoreServices::Get().PlayMusic("BG");
    EXPECT_EQ(m->sfx->oneShotCount(), 1);
    EXPECT_EQ(m->currentTrack, "BG");
}

}  // namespace
}  // namespace ef::game::test
