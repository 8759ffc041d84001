#include "CoreFixture.hpp"
#include "game/GameComponents.hpp"
#include "game/GameScenes.hpp"
#include "game/core/GameConfig.hpp"
#include "game/core/TransitionMask.hpp"
#include "game/elements/SceneElements.hpp"
#include "game/home/MainMenuManager.hpp"

namespace ef::game::test {
namespace {

class Boot : public CoreFixture {
  protected:
    Boot() {
        LevelElements::Install(&elements);  // the splash ends in the first level
        RegisterGameComponents();
        RegisterGameScenes(rt->scenes());
    }

    // Starts the game from the splash and plays frames until the splash has handed over.
    void Start(int frames = 400) {
        ASSERT_TRUE(rt->scenes().LoadSceneImmediate(kSplashSceneIndex).ok());
        // The default of 400 frames covers the longest route: 300 for the wait without an ad,
        // about 24 for the 0.4 s fade, and the rest to spare.
        rt->RunFrames(frames);
    }
    TransitionMask* Mask() { return rt->scenes().FindObjectOfType<TransitionMask>(true); }

    SceneElements elements;
    std::vector<std::string>& events = core.events;
    std::vector<std::string>& music = core.music;
    int& moreGames = core.moreGames;
    bool& adShown = core.splAdShown;
};

using gamecore_Boot = Boot;

TEST_F(gamecore_Boot, RepairsTheCountersAndStartsTheFirstLevelNotWon) {
    struct Case {
        int levelUnlocked, lastestLevel;
        int wantUnlocked, wantCurrent, wantScene;
        bool wantHome;
    };
    const Case cases[] = {
        {0, 0, 0, 1, 2, false},         // fresh installation
        {0, 7, 7, 8, 9, false},         // counters repaired from the highest level started
        {0, 1, 0, 1, 2, false},         // level 1 started is no progress to repair
        {5, 9, 5, 6, 7, false},         // a non-zero counter is trusted
        {150, 150, 150, 151, 1, true},  // everything won: the home scene
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "LevelUnlocked " << c.levelUnlocked << ", LastestLevel " << c.lastestLevel);
        ef::Prefs::DeleteAll();
        MainMenuFlags::Reset();
        logs.Clear();
        GameConfig::SetLevelUnlocked(c.levelUnlocked);
        GameConfig::SetLastestLevel(c.lastestLevel);
        Start();
        EXPECT_EQ(GameConfig::LevelUnlocked(), c.wantUnlocked);
        EXPECT_EQ(GameConfig::CurrentLevel(), c.wantCurrent);
        EXPECT_EQ(activeIndex(), c.wantScene);
        EXPECT_EQ(MainMenuFlags::isHome, c.wantHome);
        EXPECT_FALSE(GameConfig::UnlockUseSwordSkill());
        EXPECT_TRUE(logs.Contains("GameConfig.LevelUnlocked :" + std::to_string(c.wantUnlocked)));
    }
    EXPECT_TRUE(logs.Contains("Loaded scene 1 (Home)"));
    EXPECT_NE(rt->scenes().FindObjectOfType<MainMenuManager>(true), nullptr);
}

TEST_F(gamecore_Boot, TheFirstStartLogsTheOneTimeEventsAndLaterStartsDoNot) {
    Start();
    // The boot's own events, then the first level's start.
    EXPECT_EQ(events, (std::vector<std::string>{"StartSPL", "StartSPL_Only", "EndSPL_Only",
                                                "EndSPL", "Lv_Start1"}));
    EXPECT_EQ(ef::Prefs::GetInt("LoadedGame", 0), 2);
    EXPECT_EQ(music, (std::vector<std::string>{"BG"}));
    EXPECT_TRUE(logs.Contains("Loaded scene 2 (Level1)"));

    events.clear();
    Start();
    EXPECT_EQ(events, (std::vector<std::string>{"StartSPL", "EndSPL"}));
    EXPECT_EQ(activeIndex(), 2);
    // The fade kept across scenes is not duplicated by the second splash.
    EXPECT_EQ(rt->scenes().FindObjectsOfType<TransitionFX>(true).size(), 1u);
}

TEST_F(gamecore_Boot, WithoutASplashAdItWaitsFiveSecondsThenFadesAndAsksForMoreGames) {
    ASSERT_TRUE(rt->scenes().LoadSceneImmediate(kSplashSceneIndex).ok());
    rt->RunFrames(300);  // 5 s of real time
    ASSERT_NE(Mask(), nullptr);
    EXPECT_EQ(Mask()->state(), TransitionMask::State::Clear);
    // The wait is still on after exactly 300 frames, and the fade begins on the next one.
    rt->RunFrames(1);
    EXPECT_EQ(Mask()->state(), TransitionMask::State::In);
    EXPECT_FALSE(TransitionFX::fadeDone);
    EXPECT_EQ(moreGames, 0);
    EXPECT_EQ(activeIndex(), kSplashSceneIndex);

    // The fade takes 24 frames, so six are left for the scene change. The promotion is requested
    // and the level loaded only once the screen is covered.
    rt->RunFrames(30);  // the 0.4 s fade
    EXPECT_TRUE(TransitionFX::fadeDone);
    EXPECT_EQ(moreGames, 1);
    EXPECT_EQ(activeIndex(), 2);
    // The kept fade uncovers the level it revealed.
    rt->RunFrames(30);
    EXPECT_EQ(Mask()->state(), TransitionMask::State::Clear);
    EXPECT_FLOAT_EQ(Mask()->coverAlpha(), 0);
}

TEST_F(gamecore_Boot, AfterASplashAdItWaitsThreeSecondsAndShowsNoPromotion) {
    adShown = true;
    ASSERT_TRUE(rt->scenes().LoadSceneImmediate(kSplashSceneIndex).ok());
    // Three seconds are 180 frames, and as in the longer wait the fade begins one frame later.
    rt->RunFrames(180);
    EXPECT_EQ(Mask()->state(), TransitionMask::State::Clear);
    rt->RunFrames(1);
    EXPECT_EQ(Mask()->state(), TransitionMask::State::In);
    rt->RunFrames(30);
    EXPECT_EQ(activeIndex(), 2);
    EXPECT_EQ(moreGames, 0);
}

TEST_F(gamecore_Boot, TheSplashWaitsOnRealTimeWhenTheGameIsPaused) {
    ef::Time::SetTimeScale(0);
    // 340 frames leave little beyond the 300 of the wait and the 24 of the fade. With the time
    // scale at 0, either of them would never end if it ran on game time.
    Start(340);
    EXPECT_EQ(activeIndex(), 2);
}

}  // namespace
}  // namespace ef::game::test
