// Runs the real executable: the splash's boot sequence ends in the first level, and the store
// on disk says so afterwards.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/store/SettingsStore.hpp"

namespace {

struct ProcessRun {
    int code;
    std::string output;
};

ProcessRun Exec(const std::string& args, const std::string& env = "") {
    const std::string cmd = env + " " + EF_GAME_EXE + " " + args + " 2>&1";
    ProcessRun r{-1, {}};
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf{};
    while (size_t n = fread(buf.data(), 1, buf.size(), p)) r.output.append(buf.data(), n);
    const int status = pclose(p);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

std::filesystem::path TempDir(const std::string& name) {
    auto d = std::filesystem::temp_directory_path() /
             ("ef-app-" + name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(d);
    return d;
}

TEST(HeadlessRun, FirstStartBootsIntoLevelOneAndSecondStartRemembers) {
    const auto dir = TempDir("boot");
    ProcessRun first = Exec("--headless --frames 400 --save-dir " + dir.string());
    ASSERT_EQ(first.code, 0) << first.output;
    EXPECT_NE(first.output.find("Loaded scene 2 (Level1)"), std::string::npos) << first.output;
    {
        auto store = ef::SettingsStore::Open(dir / "settings.db");
        ASSERT_TRUE(store.ok()) << store.error();
        EXPECT_EQ((*store)->GetInt("LoadedGame"), 2);
        EXPECT_EQ((*store)->GetInt("CurrentLevel"), 1);
        // Pretend levels 1-7 were won.
        (*store)->SetInt("LevelUnlocked", 7);
    }
    ProcessRun second = Exec("--headless --frames 400 --save-dir " + dir.string());
    ASSERT_EQ(second.code, 0) << second.output;
    EXPECT_NE(second.output.find("Loaded scene 9 (Level8)"), std::string::npos) << second.output;
    EXPECT_EQ(second.output.find("StartSPL_Only"), std::string::npos)
        << "only the first start logs it";
    std::filesystem::remove_all(dir);
}

TEST(HeadlessRun, UsageErrorsAndMissingDisplay) {
    ProcessRun bad = Exec("--bogus");
    EXPECT_EQ(bad.code, 2);
    EXPECT_NE(bad.output.find("usage: emberfrost"), std::string::npos);

    const auto dir = TempDir("nodisplay");
    ProcessRun noDisplay = Exec("--frames 1 --save-dir " + dir.string(),
                                "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER");
    EXPECT_NE(noDisplay.code, 0);
    EXPECT_NE(noDisplay.output.find("--headless"), std::string::npos) << noDisplay.output;
    std::filesystem::remove_all(dir);
}

TEST(HeadlessRun, UnwritableSaveFolderIsReportedWithItsPath) {
    const auto dir = TempDir("file");
    std::filesystem::create_directories(dir);
    const auto blocker = dir / "not-a-folder";
    {
        std::FILE* f = std::fopen(blocker.c_str(), "w");
        std::fclose(f);
    }
    ProcessRun r = Exec("--headless --frames 10 --save-dir " + (blocker / "save").string());
    EXPECT_EQ(r.code, 0) << "the game still plays, with a temporary store";
    EXPECT_NE(r.output.find((blocker / "save").string()), std::string::npos) << r.output;
    std::filesystem::remove_all(dir);
}

}  // namespace
