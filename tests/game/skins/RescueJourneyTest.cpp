// The way a player gets a rescued skin in the real game: level 3 won with its solution (its cage
// opened), home, the new-skin popup, the skin for a video, and on to level 4 wearing it.
#include "engine/skeleton/SkeletonImage.hpp"
#include "tests/game/home/JourneyFixture.hpp"

namespace ef::game::test {
namespace {

using RescueJourney = JourneyFixture;

TEST_F(RescueJourney, TheSkinRescuedInLevelThreeIsGotInTheHomePopupAndWornInLevelFour) {
    GameConfig::SetLevelUnlocked(2);
    GameConfig::SetCurrentLevel(3);
    const std::shared_ptr<SolutionRun> run = PlayWithSolution(3);
    ASSERT_TRUE(run);
    ASSERT_TRUE(RunUntil([&] { return run->outcome.Finished(); }, 120)) << run->outcome.error;
    ASSERT_TRUE(run->outcome.won);
    LevelSceneLoader::SetSolutionRun(nullptr);
    EXPECT_EQ(GameConfig::NewSkinID(), 1) << "the cage of level 3 holds skin 1";

    ASSERT_TRUE(RunUntil([&] { return Shown("NoThanksButton"); }, 8));
    Find("NoThanksButton")->GetComponent<ef::ui::Button>()->onClick.Invoke();
    ASSERT_TRUE(RunUntil([&] { return activeIndex() == kHomeSceneIndex; }, 6));
    ASSERT_TRUE(RunUntil([&] { return currentPage() == "NewSkinPage"; }, 2)) << currentPage();
    Frames(1);
    auto* fire = Find("NewSkinPage/Fire")->GetComponent<ef::ui::SkeletonImage>();
    EXPECT_EQ(fire->player().skin().name(), "Char/B1");
    TapForVideo("NewSkinPage/GetButton");
    AnswerReward(true);
    EXPECT_TRUE(GameConfig::IsUnlockedSkin(1));
    EXPECT_EQ(GameConfig::SelectedSkin(), 1);
    Seconds(1.2f);
    Tap("NewSkinPage/NextButton");
    ASSERT_TRUE(RunUntil([&] { return activeIndex() == LevelSceneIndex(4); }, 3));
    EXPECT_EQ(GameConfig::NewSkinID(), 0);
    EXPECT_EQ(GameConfig::SelectedSkin(), 1);
}

}  // namespace
}  // namespace ef::game::test
