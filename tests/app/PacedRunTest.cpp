// A window paces the game's frames against its display; whatever the display's rate, a solution
// run must come out exactly as headless does. The display here is a fake clock whose pictures
// last exactly 1/rate seconds, driving the window's own pacing loop.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include "app/GameApp.hpp"
#include "app/Options.hpp"
#include "game/level/LevelSceneLoader.hpp"
#include "game/level/SolutionPlayer.hpp"

namespace ef::app {
namespace {

namespace fs = std::filesystem;

fs::path TempDir(const std::string& name) {
    auto d = fs::temp_directory_path() / ("ef-paced-" + name + "-" + std::to_string(::getpid()));
    fs::remove_all(d);
    return d;
}

// Plays a level's own solution in this process and returns the outcome. A rate of 0 is the plain
// headless run the paced ones are measured against. Level and rate are both in the save folder's
// name, as in "10-144", so each run starts from an empty save.
game::SolutionOutcome Play(int level, int fakeDisplayHz) {
    const fs::path save = TempDir(std::to_string(level) + "-" + std::to_string(fakeDisplayHz));
    Options o;
    o.headless = true;
    o.level = level;
    o.solution = game::LevelSceneLoader::SolutionPath(level).string();
    o.saveDir = save.string();
    o.printSolutionOutcome = false;
    o.fakeDisplayHz = fakeDisplayHz;
    game::SolutionOutcome out;
    // EXPECT, not ASSERT: gtest's fatal assertions return without a value, so they do not compile
    // in a function that returns one.
    EXPECT_EQ(RunGame(o, &out), 0) << out.Describe(level);
    fs::remove_all(save);
    return out;
}

TEST(PacedRun, EveryDisplayRateWinsExactlyAsHeadless) {
    struct Case {
        int level;
        std::vector<int> rates;
    };
    // Level 10 is the longest proof, with the most jumps and elements.
    for (const Case& c : {Case{1, {60, 120}}, Case{10, {30, 144}}}) {
        // One headless run per level serves as the reference for all of its rates.
        const game::SolutionOutcome headless = Play(c.level, 0);
        ASSERT_TRUE(headless.won) << headless.Describe(c.level);
        for (int hz : c.rates) {
            SCOPED_TRACE(testing::Message() << "level " << c.level << " at " << hz << " Hz");
            const game::SolutionOutcome paced = Play(c.level, hz);
            EXPECT_EQ(paced.Describe(c.level), headless.Describe(c.level));
            EXPECT_EQ(paced.winFrame, headless.winFrame);
            EXPECT_EQ(paced.frames, headless.frames);
            // The positions are compared exactly, with no tolerance: pacing may change when frames
            // are shown but not what they compute, so even a difference in the last bit is a
            // failure.
            EXPECT_EQ(paced.fireAt.x, headless.fireAt.x);
            EXPECT_EQ(paced.fireAt.y, headless.fireAt.y);
            EXPECT_EQ(paced.iceAt.x, headless.iceAt.x);
            EXPECT_EQ(paced.iceAt.y, headless.iceAt.y);
        }
    }
}

struct ProcessRun {
    int code = -1;
    std::string output;
};

// Runs the executable through a shell with stderr merged into the output. The code stays -1 if the
// pipe cannot be opened or the shell does not exit normally.
ProcessRun Exec(const std::string& args) {
    const std::string cmd = std::string(EF_GAME_EXE) + " " + args + " 2>&1";
    ProcessRun r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf{};
    while (size_t n = fread(buf.data(), 1, buf.size(), p)) r.output.append(buf.data(), n);
    const int status = pclose(p);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

TEST(PacedRun, ARunThatEndsBeforeItsScreenshotFrameStillWritesItAndStatsArePrinted) {
    const fs::path dir = TempDir("shot");
    // The folder has to exist before the run because the picture is written straight into it.
    fs::create_directories(dir);
    const fs::path shot = dir / "end.png";
    // Frame 100000 lies far beyond the end of level 1's solution, so the run is over before the
    // frame the screenshot was meant for; the picture must then be taken at the end, and the log
    // must name the frame that was not reached.
    const ProcessRun r =
        Exec("--headless --level 1 --solution " + game::LevelSceneLoader::SolutionPath(1).string() +
             " --frames 100000 --screenshot " + shot.string() + " --stats --save-dir " +
             (dir / "save").string());
    ASSERT_EQ(r.code, 0) << r.output;
    EXPECT_TRUE(fs::is_regular_file(shot)) << r.output;
    EXPECT_NE(r.output.find("before the screenshot's frame 100000"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("stats: "), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("peak memory"), std::string::npos) << r.output;
    fs::remove_all(dir);
}

}  // namespace
}  // namespace ef::app
