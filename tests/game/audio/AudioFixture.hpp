#pragma once
// Shared set-up of the game audio tests: a headless runtime with the audio and tween systems,
// the silent audio output, a fresh in-memory settings store, the game's own CoreServices and an
// empty scene.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioOutput.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/core/Log.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/store/Prefs.hpp"
#include "engine/store/SettingsStore.hpp"
#include "engine/time/Time.hpp"
#include "engine/tween/TweenSystem.hpp"
#include "game/GameCoreServices.hpp"
#include "game/GameStart.hpp"
#include "game/audio/AudioManager.hpp"
#include "game/core/EventDispatcher.hpp"
#include "game/core/GameTime.hpp"

namespace ef::game::test {

class AudioFixture : public ::testing::Test {
  protected:
    AudioFixture() : store(ef::SettingsStore::OpenInMemory()) {
        ef::log::SetConsoleEnabled(false);
        ef::Prefs::Install(store.get());
        ef::AudioOutput::Open(/*silent=*/true);
        ef::AudioOutput::SetPaused(false);
        ResetGameStatics();
        CoreServices::Install(&gameServices);
        rt = std::make_unique<ef::Runtime>(ef::game::GameRuntimeOptions());
        rt->AddSystem(&audio);
        rt->AddSystem(tweens.get(), ef::TweenSystem::kOrder);
        rt->scenes().Register(0, "Test", [](ef::Scene&) { return ef::Status{}; });
        EXPECT_TRUE(rt->scenes().LoadSceneImmediate(0).ok());
    }
    ~AudioFixture() override {
        rt.reset();
        tweens.reset();
        ef::Time::SetTimeScale(1);
        ef::AudioOutput::SetPaused(false);
        ResetGameStatics();
        ef::Prefs::Install(nullptr);
    }

    ef::Scene& scene() { return *rt->scenes().activeScene(); }

    // A manager with one-second silent clips under the given names (music tracks of 10 s).
    AudioManager* MakeManager(std::vector<std::string> effects = {"Diamon", "button", "Click"},
                              std::vector<std::string> music = {"BG", "BossBG"}) {
        ef::GameObject* go = scene().CreateGameObject("AudioManager");
        // The source is added before the manager because the manager does its start-up within
        // AddComponent. The sounds and tracks are filled in after that, so start-up sees empty
        // lists.
        go->AddComponent<ef::AudioSource>();
        AudioManager* m = go->AddComponent<AudioManager>();
        for (const std::string& name : effects)
            m->sounds.push_back({name, {ef::AudioClip::Silent(name, 1.0f)}});
        for (const std::string& name : music)
            m->tracks.push_back({name, ef::AudioClip::Silent("music_" + name, 10)});
        return m;
    }
    // The reference points into the manager's track list and is valid only until that list
    // changes. An unknown name throws, which fails the test instead of comparing against a wrong
    // track.
    const MusicTrack& Track(AudioManager& m, const std::string& name) {
        for (const MusicTrack& t : m.tracks)
            if (t.name == name) return t;
        throw std::runtime_error("no track " + name);
    }
    // Seconds of headless frames (1/60 s each), rounded up.
    void RunSeconds(float seconds) { rt->RunFrames(static_cast<int>(seconds * 60 + 0.999f)); }

    std::unique_ptr<ef::SettingsStore> store;
    GameCoreServices gameServices;  // the game's own: its sounds and music reach the manager
    ef::AudioSystem audio;
    std::unique_ptr<ef::TweenSystem> tweens = std::make_unique<ef::TweenSystem>();
    std::unique_ptr<ef::Runtime> rt;
    ef::log::LogCapture logs;
};

}  // namespace ef::game::test
