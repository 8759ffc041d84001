#include "tests/game/audio/AudioFixture.hpp"

#include "engine/anim/AnimationSystem.hpp"
#include "game/GameScenes.hpp"
#include "game/GameStart.hpp"
#include "game/audio/GameAudio.hpp"
#include "game/core/MainMenuFlags.hpp"
#include "game/core/SceneMgr.hpp"
#include "game/core/TransitionFX.hpp"
#include "game/localization/CustomLocalization.hpp"

namespace ef::game::test {
namespace {

// The game's own scenes on a fresh runtime, set up as the game starts (InstallGame).
class audio_Game : public AudioFixture {
  protected:
    audio_Game() {
        rt.reset();
        ResetGameStatics();
        rt = std::make_unique<ef::Runtime>();
        rt->AddSystem(&audio);
        rt->AddSystem(tweens.get(), ef::TweenSystem::kOrder);
        rt->AddSystem(&animation, ef::AnimationSystem::kOrder);
        InstallGame();
        RegisterGameScenes(rt->scenes());
    }
    ~audio_Game() override {
        rt.reset();
        ResetGameStatics();
    }
    ef::Scene& persistent() { return rt->scenes().persistentScene(); }

    ef::AnimationSystem animation;
};

TEST_F(audio_Game, TheSplashStartsBGAndItPlaysOnIntoTheFirstLevel) {
    ASSERT_TRUE(rt->scenes().LoadSceneImmediate(kSplashSceneIndex).ok());
    RunSeconds(0.5f);
    ASSERT_TRUE(AudioManager::HasInstance());
    AudioManager* m = AudioManager::Instance();
    EXPECT_EQ(m->gameObject().scene(), &persistent());
    EXPECT_EQ(m->currentTrack, "BG");
    ASSERT_NE(m->music->clip, nullptr);
    EXPECT_EQ(m->music->clip->name(), "music_BG");
    EXPECT_FLOAT_EQ(m->music->volume, 0.7f);
    EXPECT_FALSE(logs.Contains("audio: music"));  // the request reached the manager, not the log

    RunSeconds(8);  // the splash hands over to level 1
    EXPECT_EQ(rt->scenes().activeScene()->buildIndex(), 2);
    EXPECT_EQ(AudioManager::Instance(), m);
    EXPECT_TRUE(m->music->isPlaying());
    EXPECT_GT(m->music->time(), 5.0f);  // not restarted by the scene load

    CoreServices::Get().PlaySound("button");  // the page manager's back sound, say
    EXPECT_EQ(m->sfx->oneShotCount(), 1);

    // The splash again (as after a restart of the boot): still one manager, the track goes on.
    ASSERT_TRUE(rt->scenes().LoadSceneImmediate(kSplashSceneIndex).ok());
    rt->RunFrames(2);
    std::vector<AudioManager*> managers = rt->scenes().FindObjectsOfType<AudioManager>(true);
    EXPECT_EQ(managers.size(), 1u);
    EXPECT_GT(m->music->time(), 5.0f);
}

}  // namespace
}  // namespace ef::game::test
