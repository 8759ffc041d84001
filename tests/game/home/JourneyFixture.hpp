#pragma once
// The shipped home scene with the real levels and frame animation, for tests that walk a player's
// way through the game: a level won by its own solution, then the home screen it leads to.
#include <functional>
#include <memory>

#include "engine/anim/AnimationSystem.hpp"
#include "game/level/LevelSceneLoader.hpp"
#include "game/level/LevelSolution.hpp"
#include "game/level/SolutionPlayer.hpp"
#include "tests/game/home/HomeFixture.hpp"

namespace ef::game::test {

class JourneyFixture : public HomeFixture {
  protected:
    JourneyFixture() : HomeFixture(/*realLevels=*/true) {
        rt->AddSystem(&animation, ef::AnimationSystem::kOrder);
    }
    ~JourneyFixture() override {
        rt->scenes().UnloadAll();
        LevelSceneLoader::SetSolutionRun(nullptr);
        rt->RemoveSystem(&animation);
    }
    // Runs frames until `done` or `seconds` of game time have passed.
    bool RunUntil(const std::function<bool()>& done, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60) && !done(); ++i) Frames(1);
        return done();
    }
    // Loads level `level` with its shipped solution steering; the run says how it ended.
    std::shared_ptr<SolutionRun> PlayWithSolution(int level) {
        auto solution = LevelSolution::Load(LevelSceneLoader::SolutionPath(level));
        EXPECT_TRUE(solution) << solution.error();
        if (!solution) return nullptr;
        auto run = std::make_shared<SolutionRun>();
        run->solution = solution.take();
        run->level = level;
        LevelSceneLoader::SetSolutionRun(run);
        EXPECT_TRUE(rt->scenes().LoadSceneImmediate(LevelSceneIndex(level)).ok());
        return run;
    }
    ef::AnimationSystem animation;
};

}  // namespace ef::game::test
