/*
 * Checks a sound controller that keeps its switches and volume in Prefs, plays clips after a delay
 * with a callback at the end, and holds temporary sources for clips played at a position. Delays,
 * clip ends and callbacks advance only as the test runs frames, so each check follows a measured
 * stretch of time. A controller is ready once its Start has run, and a second one alive at the
 * same time is removed.
 */
#include "tests/game/audio/AudioFixture.hpp"

#include "game/audio/SoundMasterController.hpp"

namespace ef::game::test {
namespace {

class audio_SoundMasterController : public AudioFixture {
  protected:
    // The frame at the end is needed because Start is where the switches are read from Prefs, or
    // stored when missing. Without it a caller would see neither. The clips are half a second
    // long, which the timings in the tests below rely on.
    SoundMasterController* MakeController() {
        ef::GameObject* go = scene().CreateGameObject("SoundMaster");
        go->AddComponent<ef::AudioSource>();
        auto* c = go->AddComponent<SoundMasterController>();
        c->menuClick = ef::AudioClip::Silent("click", 0.5f);
        c->dropItem = ef::AudioClip::Silent("drop", 0.5f);
        rt->RunFrames(1);  // Start
        return c;
    }
};

TEST_F(audio_SoundMasterController, StartStoresMissingSwitchesAndReadsStoredOnes) {
    SoundMasterController* c = MakeController();
    // The fallback of -1 is no valid setting, so it tells a key that was never stored from one
    // stored as 0 or 1.
    EXPECT_EQ(ef::Prefs::GetInt("mk_soundon", -1), 1);
    EXPECT_EQ(ef::Prefs::GetInt("mk_musicon", -1), 1);
    EXPECT_FLOAT_EQ(ef::Prefs::GetFloat("mk_volume", -1), 1);
    EXPECT_EQ(SoundMasterController::Instance(), c);

    ef::GameObject* second = scene().CreateGameObject("Second");
    second->AddComponent<SoundMasterController>();
    rt->RunFrames(1);
    EXPECT_EQ(scene().Find("Second"), nullptr);  // a later one takes its object away
    EXPECT_EQ(SoundMasterController::Instance(), c);

    // Values above 1 are clamped before they are stored: 1.7 becomes 1.
    c->SetVolume(1.7f);
    EXPECT_FLOAT_EQ(ef::Prefs::GetFloat("mk_volume", -1), 1);
    c->SetVolume(0.4f);
    EXPECT_FLOAT_EQ(c->gameObject().GetComponent<ef::AudioSource>()->volume, 0.4f);
    c->SetSoundOn(false);
    c->SetMusicOn(false);
    EXPECT_EQ(ef::Prefs::GetInt("mk_soundon", -1), 0);
    EXPECT_EQ(ef::Prefs::GetInt("mk_musicon", -1), 0);

    // The old controller has to be gone before the next is made, or the new one would count as the
    // second and lose its object. Destruction is finished by the following frame.
    GameObject::Destroy(&c->gameObject());
    rt->RunFrames(1);
    SoundMasterController* again = MakeController();
    EXPECT_FALSE(again->soundOn);
    EXPECT_FALSE(again->musicOn);
    EXPECT_FLOAT_EQ(again->volume, 0.4f);
}

TEST_F(audio_SoundMasterController, AClipWaitsItsDelayOnGameTimeThenCallsBackWhenItEnds) {
    SoundMasterController* c = MakeController();
    ef::AudioSource* source = c->gameObject().GetComponent<ef::AudioSource>();
    int called = 0;
    // With a delay of 0.25 s and a clip of 0.5 s the sound runs from about 0.25 to 0.75 s. The
    // checks fall at 0.2 s (silent), 0.3 s (playing, no callback yet) and 0.9 s (called back).
    c->SoundPlayClick(0.25f, [&] { ++called; });
    RunSeconds(0.2f);
    EXPECT_FALSE(source->isPlaying());
    RunSeconds(0.1f);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->clip, c->menuClick);
    EXPECT_EQ(called, 0);
    RunSeconds(0.6f);
    EXPECT_EQ(called, 1);

    ef::Time::SetTimeScale(0);  // the delay is game time: a paused game holds the clip back
    c->SoundPlayClick(0.1f, [&] { ++called; });
    RunSeconds(1);
    EXPECT_FALSE(source->isPlaying());
    ef::Time::SetTimeScale(1);

    c->SoundPlayPopUp(0, [&] { ++called; });  // no clip: nothing plays, the callback still comes
    rt->RunFrames(1);
    EXPECT_EQ(called, 2);
    // The held-back click needs 0.1 s of delay and 0.5 s of clip once time moves again, so one
    // second is enough for its callback.
    RunSeconds(1);
    EXPECT_EQ(called, 3);  // the held-back click, once the game runs again

    c->SetSoundOn(false);
    c->SoundPlayClick(0, [&] { ++called; });
    RunSeconds(1);
    EXPECT_EQ(called, 3);  // switched off: no sound and no callback
}

// The limit counts sources that are still playing, so room returns as clips end.
TEST_F(audio_SoundMasterController, AtMostTenPositionalClipsAtOnce) {
    SoundMasterController* c = MakeController();
    // The controller's volume multiplies the one passed to the call: 0.5 times 0.5 gives the 0.25
    // expected of the source.
    c->volume = 0.5f;
    int ended = 0;
    for (int i = 0; i < 11; ++i)
        c->SoundPlayClipAtPos(
            0, c->dropItem, [&] { ++ended; }, {1, 2, 0}, 0.5f);
    EXPECT_EQ(c->tempAudioSources.size(), 10u);
    EXPECT_FLOAT_EQ(c->tempAudioSources.front()->volume, 0.25f);
    EXPECT_EQ(c->tempAudioSources.front()->transform().position(), ef::Vec3(1, 2, 0));
    // This outlasts the half-second clips, after which each source leaves the list and its object
    // leaves the scene.
    RunSeconds(0.7f);
    EXPECT_EQ(ended, 10);  // the eleventh was dropped without its callback
    EXPECT_TRUE(c->tempAudioSources.empty());
    EXPECT_EQ(scene().Find("AudioSource at point"), nullptr);

    c->SoundPlayDropItem(0, [&] { ++ended; });  // room again
    EXPECT_EQ(c->tempAudioSources.size(), 1u);
    RunSeconds(0.7f);
    EXPECT_EQ(ended, 11);
}

TEST_F(audio_SoundMasterController, ALoopRunsUntilStopped) {
    SoundMasterController* c = MakeController();
    bool ended = false;
    c->StartRoutine(
        c->PlayLoopClip(0, true, ef::AudioClip::Silent("loop", 0.3f), [&] { ended = true; }));
    // One second covers more than three passes of the 0.3 s clip, so the callback is shown not to
    // come at the end of a pass.
    RunSeconds(1);
    EXPECT_FALSE(ended);
    c->StopLoopClip();
    // The routine notices the stop when it next runs, so the callback needs frames and does not
    // come from within StopLoopClip.
    rt->RunFrames(2);
    EXPECT_TRUE(ended);
}

}  // namespace
}  // namespace ef::game::test
