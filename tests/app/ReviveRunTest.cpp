// The shipped levels played by the real game as a fallible player would: a character that dies
// comes back on ground where it can stand, away from what kills it, and does not die again
// standing there; and a player who presses every jump late still wins.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/GameApp.hpp"
#include "app/Options.hpp"
#include "game/level/LevelSceneLoader.hpp"
#include "game/level/SolutionPlayer.hpp"

namespace ef::app {
namespace {

namespace fs = std::filesystem;

game::SolutionOutcome Play(int level, const std::string& solution,
                           std::optional<game::HazardKill> kill = {}, float jumpDelay = 0) {
    static int runs = 0;
    const fs::path save = fs::temp_directory_path() / ("ef-revive-" + std::to_string(::getpid()) +
                                                       "-" + std::to_string(++runs));
    fs::remove_all(save);
    Options o;
    o.headless = true;
    o.level = level;
    o.solution = solution;
    o.saveDir = save.string();
    o.printSolutionOutcome = false;
    o.killAt = kill;
    o.solutionJumpDelay = jumpDelay;
    game::SolutionOutcome out;
    RunGame(o, &out);
    fs::remove_all(save);
    return out;
}

// The way a new player first dies in level 1: running right into the water with the fire
// character, then letting go. It used to come back on the pool's lip, die again at once and
// spend the last heart.
TEST(ReviveRun, LevelOneFireRunIntoTheWaterComesBackOnceAndStaysAlive) {
    const fs::path file = fs::temp_directory_path() /
                          ("ef-revive-hold-" + std::to_string(::getpid()) + ".solution.json");
    std::ofstream(file) << R"({ "steps": [ { "t": 0, "hold": "right", "for": 1.6 } ] })";
    const game::SolutionOutcome out = Play(1, file.string());
    fs::remove(file);
    EXPECT_EQ(out.deaths, 1) << out.Describe(1);
    EXPECT_EQ(out.error.find("out of hearts"), std::string::npos) << out.Describe(1);
    // The water pool spans x 21 .. 24; the character (0.5 wide) keeps its width away from it.
    EXPECT_LT(out.fireAt.x, 21.0f - 0.25f - 0.5f) << out.fireAt.x;
}

// Level 24's bombs stand behind the crate that sets them off: a run at a bomb that pushed the
// crate ahead would set it off with the crate and never die there, so the kill is made by
// putting the character in, and the revive is judged like any other.
TEST(ReviveRun, ABombBehindACrateStillKillsTheCharacterSentAtIt) {
    constexpr int kLevel = 24;
    const std::string solution = game::LevelSceneLoader::SolutionPath(kLevel).string();
    const game::SolutionOutcome played = Play(kLevel, solution);
    ASSERT_TRUE(played.won) << played.Describe(kLevel);
    int bombs = 0;
    for (const game::HazardPass& pass : played.passes) {
        if (pass.name.rfind("Bomb", 0) != 0) continue;
        ++bombs;
        SCOPED_TRACE(pass.name);
        const game::SolutionOutcome probe =
            Play(kLevel, solution, game::HazardKill{pass.isFire, pass.hazard});
        ASSERT_TRUE(probe.reviveVerdict.has_value()) << probe.Describe(kLevel);
        EXPECT_EQ(*probe.reviveVerdict, "");
        EXPECT_EQ(probe.deaths, 1);
    }
    EXPECT_GT(bombs, 0) << "the solution passes the bombs";
}

// Level 26's snow blocks each hold the water they would melt into, switched off until a warm
// beam melts them: it kills nobody before then, so walking past it is no pass to judge a revive
// at (the run-in used to wait there for ever, and the kill was never made).
TEST(ReviveRun, WaterNotYetInPlayIsNoHazardOnTheWay) {
    constexpr int kLevel = 26;
    const game::SolutionOutcome played =
        Play(kLevel, game::LevelSceneLoader::SolutionPath(kLevel).string());
    ASSERT_TRUE(played.won) << played.Describe(kLevel);
    ASSERT_FALSE(played.passes.empty());
    for (const game::HazardPass& pass : played.passes)
        EXPECT_EQ(pass.name.rfind("MeltWater", 0), std::string::npos) << pass.name;
}

// Every shipped level: each character is killed at each hazard its solution passes, and its
// revive is judged (HazardProbe): back within 5 s, then 2 s later alive, standing, and at least
// its width from anything deadly to it.
class ReviveAtEveryHazard : public ::testing::TestWithParam<int> {};

TEST_P(ReviveAtEveryHazard, EachCharacterComesBackOnSafeGround) {
    const int level = GetParam();
    const std::string solution = game::LevelSceneLoader::SolutionPath(level).string();
    const game::SolutionOutcome played = Play(level, solution);
    ASSERT_TRUE(played.won) << played.Describe(level);
    EXPECT_FALSE(played.passes.empty()) << "every shipped level has a pool on the way";
    for (const game::HazardPass& pass : played.passes) {
        SCOPED_TRACE(testing::Message()
                     << (pass.isFire ? "fire" : "ice") << " at hazard " << pass.name);
        const game::SolutionOutcome probe =
            Play(level, solution, game::HazardKill{pass.isFire, pass.hazard});
        ASSERT_TRUE(probe.reviveVerdict.has_value()) << probe.Describe(level);
        EXPECT_EQ(*probe.reviveVerdict, "");
        EXPECT_EQ(probe.deaths, 1);
    }
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, ReviveAtEveryHazard, ::testing::Range(1, 11),
                         [](const auto& p) { return "level" + std::to_string(p.param); });

// Every shipped level is won with each of its solution's jumps pressed 0.15 s late, the
// margin a person can hit: a take-off placed at a pit's very edge fails this.
class LateJumpsInEveryLevel : public ::testing::TestWithParam<int> {};

TEST_P(LateJumpsInEveryLevel, StillWin) {
    const int level = GetParam();
    const game::SolutionOutcome late =
        Play(level, game::LevelSceneLoader::SolutionPath(level).string(), {}, 0.15f);
    EXPECT_TRUE(late.won) << late.Describe(level);
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, LateJumpsInEveryLevel, ::testing::Range(1, 11),
                         [](const auto& p) { return "level" + std::to_string(p.param); });

}  // namespace
}  // namespace ef::app
