// The real executable wins level 1 with its shipped solution, and the progress is on disk.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/store/SettingsStore.hpp"
#include "tests/support/Xvfb.hpp"

namespace {

// The code stays -1 when the program could not be started or was ended by a signal; a normal exit
// gives 0 to 255, so the two never mix.
struct ProcessRun {
    int code = -1;
    std::string output;
};

// Runs the game through the shell and returns once its output ends. The arguments are not quoted,
// so a space in a path would split it in two.
ProcessRun Exec(const std::string& args) {
    const std::string cmd = std::string(EF_GAME_EXE) + " " + args + " 2>&1";
    ProcessRun r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf{};
    while (size_t n = fread(buf.data(), 1, buf.size(), p)) r.output.append(buf.data(), n);
    // pclose waits for the shell and gives a wait status, not the exit code: an exit with 3
    // arrives as 768 on Linux, and WEXITSTATUS turns it back into 3.
    const int status = pclose(p);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

TEST(LevelsEndToEnd, TheGameWinsLevelOneWithItsSolutionAndKeepsTheProgress) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("ef-levels-e2e-" + std::to_string(::getpid()));
    // Process ids are reused, so a folder left by an earlier run could bring old progress into
    // this one.
    std::filesystem::remove_all(dir);
    ProcessRun won =
        Exec("--headless --level 1 --solution content/levels/level_001.solution.json --save-dir " +
             dir.string());
    ASSERT_EQ(won.code, 0) << won.output;
    EXPECT_NE(won.output.find("level 001: won in "), std::string::npos) << won.output;
    {
        // The block closes the store before the next run opens the same save folder.
        auto store = ef::SettingsStore::Open(dir / "settings.db");
        ASSERT_TRUE(store.ok()) << store.error();
        EXPECT_EQ((*store)->GetInt("LevelUnlocked"), 1);
        EXPECT_EQ((*store)->GetInt("win"), 1);
    }
    // Level 1 ends on its victory page (it is past the chained levels), so the level to play
    // next is set when the game starts again, as it is for a player.
    ProcessRun next = Exec("--headless --frames 30 --save-dir " + dir.string());
    ASSERT_EQ(next.code, 0) << next.output;
    {
        auto store = ef::SettingsStore::Open(dir / "settings.db");
        ASSERT_TRUE(store.ok()) << store.error();
        EXPECT_EQ((*store)->GetInt("LevelUnlocked"), 1);
        // The second run got no level on its command line: 2 follows from the progress saved by
        // the first.
        EXPECT_EQ((*store)->GetInt("CurrentLevel"), 2);
    }

    // The losing run saves in a sibling folder, not inside `dir`, so it starts without the win and
    // needs its own removal below.
    ProcessRun wrong = Exec(
        "--headless --level 1 --solution tests/tools/levelcheck/wrong_001.solution.json "
        "--save-dir " +
        dir.string() + "-wrong");
    EXPECT_EQ(wrong.code, 3) << wrong.output;
    EXPECT_NE(wrong.output.find("level 001: NOT WON ("), std::string::npos) << wrong.output;
    std::filesystem::remove_all(dir);
    std::filesystem::remove_all(dir.string() + "-wrong");
}

TEST(LevelsEndToEnd, InARealWindowLevelOneIsWonAsAPlayerWouldPlayIt) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "xvfb-run is not installed";
    const auto dir =
        std::filesystem::temp_directory_path() / ("ef-levels-window-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    // The shell opens run.log before the game starts and does not create missing folders.
    std::filesystem::create_directories(dir);
    const std::string log = (dir / "run.log").string();
    // Real time in the window: the run ends three seconds after the level does.
    const int rc =
        ef::test::RunUnderXvfb(std::string(EF_GAME_EXE) +
                                   " --level 1 --solution content/levels/level_001.solution.json "
                                   "--save-dir " +
                                   (dir / "save").string(),
                               log);
    ASSERT_EQ(rc, 0) << log;
    // The window paces the same 1/60 s frames against its display: the run is the headless one.
    const ProcessRun headless =
        Exec("--headless --level 1 --solution content/levels/level_001.solution.json --save-dir " +
             (dir / "headless").string());
    // Cuts from "level 001: " up to the line's end, without the newline; gives an empty string
    // when the text has no such line.
    const auto outcomeLine = [](const std::string& text) {
        const size_t at = text.find("level 001: ");
        return at == std::string::npos ? std::string() : text.substr(at, text.find('\n', at) - at);
    };
    // Each attempt under Xvfb overwrites the log, so this reads the last one only.
    std::ifstream in(log);
    const std::string windowed{std::istreambuf_iterator<char>(in), {}};
    // Two empty strings would compare equal below, so the headless line must exist first.
    EXPECT_NE(outcomeLine(headless.output), "") << headless.output;
    EXPECT_EQ(outcomeLine(windowed), outcomeLine(headless.output)) << windowed;
    // The headless run saved elsewhere, so these values come from the windowed run.
    auto store = ef::SettingsStore::Open(dir / "save" / "settings.db");
    ASSERT_TRUE(store.ok()) << store.error();
    EXPECT_EQ((*store)->GetInt("LevelUnlocked"), 1);
    EXPECT_EQ((*store)->GetInt("win"), 1);
    std::filesystem::remove_all(dir);
}

}  // namespace
