// Solution files: what a designer writes, and the messages a mistake gets.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/level/LevelSceneLoader.hpp"
#include "game/level/LevelSolution.hpp"

namespace ef::game {
namespace {

using ::testing::HasSubstr;
using Kind = SolutionStep::Kind;

// One document holds all the step forms, so the index in each check below is the step's position
// in the JSON list.
TEST(LevelsSolution, EveryStepKindParses) {
    auto s = LevelSolution::Parse(R"({"comment": "x", "steps": [
        {"t": 0.5, "hold": "left", "for": 1.25},
        {"t": 1, "jump": true},
        {"jump": true, "for": 0.3},
        {"swap": true},
        {"run_to": -2.5, "jump_at": [1, 0.5]},
        {"wait": 2},
        {"close_page": "PetInfoPage"}]})",
                                  "a.solution.json");
    ASSERT_TRUE(s) << s.error();
    // This has to be an ASSERT: the checks below index up to steps[6], and a shorter list would be
    // read out of bounds.
    ASSERT_EQ(s->steps.size(), 7u);
    EXPECT_EQ(s->steps[0].kind, Kind::Hold);
    EXPECT_EQ(*s->steps[0].t, 0.5f);
    // A hold's direction is stored as a signed number, with "left" as -1.
    EXPECT_EQ(s->steps[0].direction, -1.0f);
    EXPECT_EQ(s->steps[0].duration, 1.25f);
    // A jump without "for" falls back to the default press length, while the next step's "for" of
    // 0.3 replaces it.
    EXPECT_EQ(s->steps[1].duration, SolutionStep::kJumpPressSeconds);
    EXPECT_EQ(s->steps[2].duration, 0.3f);
    // A step without "t" keeps an empty optional, so it stays distinct from a step timed at 0.
    EXPECT_FALSE(s->steps[2].t.has_value());
    EXPECT_EQ(s->steps[3].kind, Kind::Swap);
    EXPECT_EQ(s->steps[4].x, -2.5f);
    EXPECT_EQ(s->steps[4].jumpAt, (std::vector<float>{1, 0.5f}));
    EXPECT_EQ(s->steps[5].duration, 2.0f);
    EXPECT_EQ(s->steps[6].kind, Kind::ClosePage);
    EXPECT_EQ(s->steps[6].page, "PetInfoPage");

    EXPECT_TRUE(s->HasSwap());
    // Only the swap step is dropped: seven steps with one swap leave six.
    const LevelSolution alone = s->WithoutSwaps();
    EXPECT_FALSE(alone.HasSwap());
    EXPECT_EQ(alone.steps.size(), 6u);
}

// Each message is matched as a substring, so a case quotes only the part it cares about. Steps are
// counted from 1 in messages: the misspelt key sits in the second list element and is reported as
// step 2.
TEST(LevelsSolution, MistakesNameTheFileTheStepAndTheKey) {
    const struct {
        // An owning string is needed because the nesting and step-count cases are assembled at run
        // time.
        std::string json;
        const char* message;
    } cases[] = {
        {"[1, 2]", "a.json: a solution is an object with a list \"steps\""},
        {"{\"steps\": []}", "the solution has no steps"},
        {"{\"steps\": [], \"level\": 1}", "unknown key \"level\""},
        {"{\"steps\": [{\"run_to\": 1}, {\"hodl\": \"left\"}]}",
         "a.json: step 2: unknown key \"hodl\""},
        {"{\"steps\": [{\"run_to\": 1, \"swap\": true}]}", "step 1: a step does exactly one thing"},
        {"{\"steps\": [{}]}", "step 1: a step does exactly one thing"},
        {"{\"steps\": [{\"hold\": \"up\", \"for\": 1}]}", "\"hold\" is \"left\" or \"right\""},
        {"{\"steps\": [{\"hold\": \"left\"}]}", "\"hold\" needs \"for\""},
        {"{\"steps\": [{\"t\": -1, \"swap\": true}]}", "\"t\" must not be negative"},
        {"{\"steps\": [{\"t\": \"soon\", \"swap\": true}]}", "\"t\" must be a number of seconds"},
        {"{\"steps\": [{\"swap\": false}]}", "\"swap\" must be true"},
        {"{\"steps\": [{\"close_page\": 3}]}", "\"close_page\" names a page, not 3"},
        {"{\"steps\": [{\"wait\": 1, \"for\": 2}]}", "\"for\" belongs to hold and jump"},
        {"{\"steps\": [{\"jump\": true, \"jump_at\": [1]}]}", "\"jump_at\" belongs to run_to"},
        {"{\"steps\": [{\"run_to\": 3, \"jump_at\": [\"a\"]}]}",
         "\"jump_at\" holds x positions within -100000 .. 100000, not \"a\""},
        {"{\"steps\": [", "a.json: not valid JSON"},
        // Damaged numbers and sizes no proof would have.
        {"{\"steps\": [{\"wait\": 1e308}]}", "step 1: \"wait\" is 1e+308 s, more than the 3600 s"},
        {"{\"steps\": [{\"run_to\": -1e30}]}", "\"run_to\" is -1e+30, outside -100000 .. 100000"},
        {"{\"steps\": [{\"run_to\": 3, \"jump_at\": [1e39]}]}", "\"jump_at\" holds x positions"},
        {"{\"steps\": " + std::string(200, '[') + std::string(200, ']') + "}",
         "a.json: nests deeper than 128 levels"},
        {"{\"steps\": [" +
             [] {
                 // The first step goes in without a comma and the loop adds 10000 more, giving
                 // valid JSON with 10001 steps, one past the limit.
                 std::string s = "{\"wait\": 0}";
                 for (int i = 0; i < 10000; ++i) s += ", {\"wait\": 0}";
                 return s;
             }() +
             "]}",
         "a.json: 10001 steps are more than the 10000 a solution may have"},
    };
    for (const auto& c : cases) {
        auto s = LevelSolution::Parse(c.json, "a.json");
        // Input that parses by mistake ends the whole test here, before error() is read from a
        // result that has none. The 60-character cut keeps the generated inputs from flooding the
        // log.
        ASSERT_FALSE(s) << c.json.substr(0, 60);
        EXPECT_THAT(s.error(), HasSubstr(c.message)) << c.json.substr(0, 60);
    }
}

TEST(LevelsSolution, ShippedSolutionsLoad) {
    for (int level = 1; level <= 150; ++level) {
        // Level numbers without a map are skipped, but a level that has one must also have a
        // solution that loads.
        if (!LevelSceneLoader::HasMap(level)) continue;
        auto s = LevelSolution::Load(LevelSceneLoader::SolutionPath(level));
        // EXPECT lets the loop go on, so one run lists every broken level. The streamed error() is
        // evaluated only when the check fails.
        EXPECT_TRUE(s) << "level " << level << ": " << s.error();
    }
    // A path that doesn't exist must come back as a failed result.
    EXPECT_FALSE(LevelSolution::Load("/no/such/level_999.solution.json"));
}

}  // namespace
}  // namespace ef::game
