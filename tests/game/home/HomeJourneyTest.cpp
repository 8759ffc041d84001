// A new player's way through the real game: level 1 won with its solution, the victory page
// left by "no thanks", the home screen offering level 2, the coins flying in, level 1 replayed
// from the level list and level 2 started from home.
#include "game/core/SceneMgr.hpp"
#include "game/home/HomeLabels.hpp"
#include "game/level/TextData.hpp"
#include "tests/game/home/JourneyFixture.hpp"

namespace ef::game::test {
namespace {

using HomeJourney = JourneyFixture;

TEST_F(HomeJourney, ANewPlayerWinsLevelOneComesHomeReplaysItAndGoesOnToLevelTwo) {
    GameConfig::SetCurrentLevel(1);
    const std::shared_ptr<SolutionRun> run = PlayWithSolution(1);
    ASSERT_TRUE(run);
    ASSERT_TRUE(RunUntil([&] { return run->outcome.Finished(); }, 90)) << run->outcome.error;
    ASSERT_TRUE(run->outcome.won);
    LevelSceneLoader::SetSolutionRun(nullptr);

    // The victory page: "no thanks" takes the coins and goes home.
    ASSERT_TRUE(RunUntil([&] { return Shown("NoThanksButton"); }, 6));
    const float goldBefore = GameConfig::Gold();
    // Pressed directly (the victory page has tests of its own): this test is about the way home.
    Find("NoThanksButton")->GetComponent<ef::ui::Button>()->onClick.Invoke();
    EXPECT_GT(GameConfig::Gold(), goldBefore) << "no thanks takes the level's coins";
    ASSERT_TRUE(RunUntil([&] { return activeIndex() == kHomeSceneIndex; }, 6))
        << activeIndex() << " " << currentPage() << " " << SceneMgr::isLoading;
    Seconds(0.5f);
    EXPECT_TRUE(Shown("CompletedBanner"));
    ASSERT_TRUE(Shown("TapToPlayButton"));
    EXPECT_EQ(TextOf("TapToPlayButton"), HomeLabels::PlayLevel(2));
    Seconds(3);
    EXPECT_GT(GameConfig::Gold(), goldBefore);
    EXPECT_EQ(TextOf("CoinPill/Count"), TextData::ShortNumber(GameConfig::Gold()));

    // Level 1 again from its tile, then home by the pause page's home button.
    Tap("SelectLevelButton");
    Seconds(0.5f);
    Tap("lv1");
    ASSERT_TRUE(RunUntil([&] { return activeIndex() == LevelSceneIndex(1); }, 3));
    Seconds(1);
    Tap("PauseButton");
    Seconds(0.5f);
    Tap("HomeButton");
    ASSERT_TRUE(RunUntil([&] { return activeIndex() == kHomeSceneIndex; }, 6));
    Seconds(0.5f);
    ASSERT_TRUE(Shown("PlayButtonBig"));
    EXPECT_EQ(GameConfig::CurrentLevel(), 2);
    Tap("PlayButtonBig");
    ASSERT_TRUE(RunUntil([&] { return activeIndex() == LevelSceneIndex(2); }, 3));
    EXPECT_EQ(GameConfig::CurrentLevel(), 2);
}

}  // namespace
}  // namespace ef::game::test
