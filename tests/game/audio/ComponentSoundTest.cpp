/*
 * Runs the sound components of level objects and interface widgets on bare test objects and checks
 * what they do to the audio source, toggle, slider or scale beside them. The tests call the
 * visibility and pointer callbacks directly, in place of the engine, and post game events through
 * EventDispatcher. Stored volumes are read when a component is enabled or becomes visible, so a
 * test writes the preference first and triggers one of those after it. Both suite names are
 * aliases of one fixture and share its set-up.
 */
#include "tests/game/audio/AudioFixture.hpp"

#include "engine/ui/Button.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Toggle.hpp"
#include "game/audio/AudioObject.hpp"
#include "game/audio/ButtonScaler.hpp"
#include "game/audio/ButtonSound.hpp"
#include "game/audio/SliderAudio.hpp"
#include "game/audio/StickClashAudioManager.hpp"
#include "game/audio/SwitchableElementAudio.hpp"

namespace ef::game::test {
namespace {

using audio_ElementSounds = AudioFixture;
using audio_InterfaceSounds = AudioFixture;

// The two-second clip loops and so never runs out: a source that falls silent was stopped by the
// component under test.
ef::AudioSource* LoopingSource(ef::GameObject& go) {
    auto* s = go.AddComponent<ef::AudioSource>();
    s->clip = ef::AudioClip::Silent("loop", 2);
    s->loop = true;
    return s;
}

TEST_F(audio_ElementSounds, AudioObjectPlaysOnScreenAtFullEffectsVolumeAndPausesWithTheGame) {
    ef::GameObject* go = scene().CreateGameObject("Saw");
    ef::AudioSource* src = LoopingSource(*go);
    auto* obj = go->AddComponent<AudioObject>();
    // The component has found the source by the time AddComponent returns, so the source has to be
    // on the object first.
    EXPECT_EQ(obj->audioSource.Get(), src);

    obj->PlayAudio();  // not visible yet
    EXPECT_FALSE(src->isPlaying());
    obj->OnBecameVisible();
    EXPECT_TRUE(src->isPlaying());

    EventDispatcher::PostEvent(EventID::PauseGame, nullptr);
    EXPECT_FALSE(src->isPlaying());
    EventDispatcher::PostEvent(EventID::ContinueGame, nullptr);
    EXPECT_TRUE(src->isPlaying());

    obj->OnBecameInvisible();
    EXPECT_FALSE(src->isPlaying());
    EventDispatcher::PostEvent(EventID::ContinueGame, nullptr);  // off screen: stays quiet
    EXPECT_FALSE(src->isPlaying());

    for (float volume : {0.5f, 0.0f}) {  // anything but exactly 1 keeps element sounds off
        ef::Prefs::SetFloat("SFX Volume", volume);
        obj->OnBecameVisible();
        EXPECT_FALSE(src->isPlaying()) << volume;
        obj->OnBecameInvisible();
    }

    ef::Prefs::SetFloat("SFX Volume", 1);
    obj->SetEnabled(false);  // unsubscribed
    // This asks about listeners of any kind, so it holds only while this object is the sole
    // subscriber to ContinueGame.
    EXPECT_FALSE(EventDispatcher::HasListeners(EventID::ContinueGame));
}

// Here it is the source's enabled flag that gets switched. Whether the source sounds again
// afterwards follows from its play-on-awake setting, which is why the test sets that first.
TEST_F(audio_ElementSounds, PanAudioFollowsSetSoundAndVisibility) {
    ef::GameObject* go = scene().CreateGameObject("Wheel");
    ef::AudioSource* src = LoopingSource(*go);
    src->playOnAwake = true;
    src->Play();
    auto* pan = go->AddComponent<SwitchableElementAudio>();

    pan->OnBecameInvisible();
    EXPECT_FALSE(src->enabled());
    EXPECT_FALSE(src->isPlaying());
    pan->OnBecameVisible();
    EXPECT_TRUE(src->enabled());
    EXPECT_TRUE(src->isPlaying());  // a play-on-awake loop sounds again when re-enabled

    EventDispatcher::PostEvent(EventID::SetSound, nullptr, false);
    EXPECT_FALSE(src->enabled());
    EventDispatcher::PostEvent(EventID::SetSound, nullptr, true);
    EXPECT_TRUE(src->enabled());
    EXPECT_TRUE(src->isPlaying());

    ef::Prefs::SetFloat("SFX Volume", 0.5f);
    // Becoming visible checks the volume again, so 0.5 turns off a source that SetSound had just
    // turned on.
    pan->OnBecameVisible();
    EXPECT_FALSE(src->enabled());

    pan->SetEnabled(false);
    EventDispatcher::PostEvent(EventID::SetSound, nullptr, true);
    EXPECT_FALSE(src->enabled());
}

TEST_F(audio_ElementSounds, ArenaAttackLoopStartsStopsAndIsMutedWithEffectsOff) {
    ef::GameObject* go = scene().CreateGameObject("ArenaAudio");
    ef::AudioSource* src = go->AddComponent<ef::AudioSource>();
    auto* arena = go->AddComponent<StickClashAudioManager>();
    arena->attackLoopClip = ef::AudioClip::Silent("attack", 0.5f);

    arena->SetAtackAudioClip(true);
    RunSeconds(1);  // longer than the clip: it loops
    EXPECT_TRUE(src->isPlaying());
    EXPECT_TRUE(src->loop);
    arena->SetAtackAudioClip(false);
    EXPECT_FALSE(src->isPlaying());
    EXPECT_EQ(src->clip, nullptr);

    EXPECT_FALSE(src->mute);
    ef::Prefs::SetFloat("SFX Volume", 0);
    // The volume is read on enabling, so the component is switched off and on to pick up the new
    // 0.
    arena->SetEnabled(false);
    arena->SetEnabled(true);
    EXPECT_TRUE(src->mute);
}

TEST_F(audio_InterfaceSounds, ButtonSoundClicksAndItsToggleShowsTheStoredSetting) {
    AudioManager* m = MakeManager();
    ef::GameObject* go = scene().CreateGameObject("Settings");
    // Kept inactive while it is built, so the fields are set before the component is used; each
    // case then activates the object to have the setting read afresh.
    go->SetActive(false);
    auto* button = go->AddComponent<ef::ui::Button>();
    auto* toggle = go->AddComponent<ef::ui::Toggle>();
    auto* sound = go->AddComponent<ButtonSound>();
    sound->isMusic = true;
    int notified = 0;
    toggle->onValueChanged.AddListener([&](bool) { ++notified; });

    struct Case {
        float music;
        int mute;
        bool isAll, isVibrate, initial, shown;
    };
    // The first four rows start the toggle opposite to the expected state, so an untouched toggle
    // would fail. In the third, volume 0.4 alone would show off, but isAll goes by IsMute, which
    // is 1, and shows on. The last row starts off and must stay off, although volume 0 would
    // otherwise turn it on.
    const Case cases[] = {
        {0, 0, false, false, false, true},  // volume 0: on means sound off
        {0.4f, 0, false, false, true, false},
        {0.4f, 1, true, false, false, true},  // isAll shows the mute
        {0, 0, true, false, true, false},
        {0, 0, false, true, false, false},  // vibration toggles are left alone
    };
    for (const Case& c : cases) {
        ef::Prefs::SetFloat("Music Volume", c.music);
        ef::Prefs::SetInt("IsMute", c.mute);
        sound->isAll = c.isAll;
        sound->isVibrate = c.isVibrate;
        toggle->SetIsOnWithoutNotify(c.initial);
        go->SetActive(true);
        EXPECT_EQ(toggle->isOn(), c.shown) << c.music << " " << c.isAll << " " << c.isVibrate;
        go->SetActive(false);
    }
    EXPECT_EQ(notified, 0);  // showing the setting does not run the toggle's handlers

    go->SetActive(true);
    button->onClick.Invoke();
    EXPECT_EQ(m->sfx->oneShotCount(), 1);
    EXPECT_EQ(AudioManager::mixBuffer, std::vector<std::string>{"button"});
}

TEST_F(audio_InterfaceSounds, SliderAudioShowsTheStoredVolumeWhenEnabled) {
    ef::GameObject* go = scene().CreateGameObject("Slider");
    go->SetActive(false);
    auto* slider = go->AddComponent<ef::ui::Slider>();
    auto* sliderAudio = go->AddComponent<SliderAudio>();
    // Two different values, so a slider that read the wrong preference would show it.
    ef::Prefs::SetFloat("Music Volume", 0.3f);
    ef::Prefs::SetFloat("SFX Volume", 0.8f);
    go->SetActive(true);
    EXPECT_FLOAT_EQ(slider->value(), 0.8f);
    go->SetActive(false);
    sliderAudio->isMusic = true;
    go->SetActive(true);
    EXPECT_FLOAT_EQ(slider->value(), 0.3f);
}

TEST_F(audio_InterfaceSounds, ButtonScalerTweensOnPressAndReleaseAndClicks) {
    AudioManager* m = MakeManager();
    ef::GameObject* go = scene().CreateGameObject("Play");
    auto* scaler = go->AddComponent<ButtonScaler>();
    scaler->startScale = {1, 1};
    scaler->endScale = {0.8f, 0.8f};

    scaler->OnPointerDown({});
    EXPECT_EQ(m->sfx->oneShotCount(), 1);
    rt->RunFrames(3);  // 0.05 s of 0.1 s, linear
    EXPECT_NEAR(go->transform().localScale().x, 0.9f, 0.01f);
    // Seven frames in all are about 0.117 s, past the end of the 0.1 s tween.
    rt->RunFrames(4);
    EXPECT_FLOAT_EQ(go->transform().localScale().x, 0.8f);
    // The scales are given with x and y only, which leaves z at 0.
    EXPECT_FLOAT_EQ(go->transform().localScale().z, 0);

    scaler->OnPointerUp({});
    rt->RunFrames(7);
    EXPECT_FLOAT_EQ(go->transform().localScale().y, 1);

    scaler->useAudio = false;
    RunSeconds(0.1f);
    scaler->OnPointerDown({});
    // Still the one click of the first press: with useAudio off, a press adds none.
    EXPECT_EQ(m->sfx->oneShotCount(), 1);
}

}  // namespace
}  // namespace ef::game::test
