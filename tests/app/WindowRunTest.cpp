// The game as a player starts it: a real window under Xvfb showing the splash and its logo.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/render/SdlImageCodec.hpp"
#include "tests/support/Xvfb.hpp"

namespace {

std::string ReadAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

std::string ReadText(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

TEST(WindowRun, SplashShowsItsLogoInARealWindow) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "xvfb-run is not installed";
    const auto dir =
        std::filesystem::temp_directory_path() / ("ef-window-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const auto shot = dir / "splash.png", log = dir / "log.txt";
    // As the development host: the app-open ad, up as soon as it has loaded, would cover the
    // logo.
    const std::string cmd = std::string(EF_GAME_EXE) + " --dev --frames 120 --save-dir " +
                            (dir / "save").string() + " --screenshot " + shot.string();
    ASSERT_EQ(ef::test::RunUnderXvfb(cmd, log.string()), 0) << ReadText(log);
    EXPECT_NE(ReadText(log).find("video driver x11"), std::string::npos) << ReadText(log);
    auto img = ef::SdlImageCodec::DecodeRaster(ReadAll(shot));
    ASSERT_TRUE(img.ok()) << img.error();
    ASSERT_EQ(img->width, 1280);
    // The flame of the logo left of centre, the crystal right of it, the dark sky in a corner.
    const auto flame = img->At(540, 340);
    const auto crystal = img->At(740, 300);
    const auto sky = img->At(40, 40);
    EXPECT_GT(flame.r, 150);
    EXPECT_LT(flame.b, 80);
    EXPECT_GT(crystal.b, 150);
    EXPECT_LT(sky.r + sky.g + sky.b, 120);
    std::filesystem::remove_all(dir);
}

TEST(WindowRun, TheHomeScreenDrawsItsPlayButtonAndTopBarInARealWindow) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "xvfb-run is not installed";
    const auto dir =
        std::filesystem::temp_directory_path() / ("ef-window-home-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const auto shot = dir / "home.png", log = dir / "log.txt";
    const std::string cmd = std::string(EF_GAME_EXE) + " --home --frames 60 --save-dir " +
                            (dir / "save").string() + " --screenshot " + shot.string();
    ASSERT_EQ(ef::test::RunUnderXvfb(cmd, log.string()), 0) << ReadText(log);
    EXPECT_NE(ReadText(log).find("Loaded scene 1 (Home)"), std::string::npos) << ReadText(log);
    auto img = ef::SdlImageCodec::DecodeRaster(ReadAll(shot));
    ASSERT_TRUE(img.ok()) << img.error();
    ASSERT_EQ(img->width, 1280);
    // The big green play button left of the bottom centre (beside its label), the dark pill of
    // the coin counter.
    const auto play = img->At(412, 548);
    const auto coins = img->At(320, 45);
    EXPECT_GT(play.g, play.r + 40);
    EXPECT_GT(play.g, play.b + 40);
    EXPECT_LT(coins.r + coins.g + coins.b, 250);
    std::filesystem::remove_all(dir);
}

TEST(WindowRun, AfterLevelOneIsWonAClickOnTheHomeScreensPlayButtonStartsLevelTwo) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "xvfb-run is not installed";
    const auto dir =
        std::filesystem::temp_directory_path() / ("ef-window-play-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string save = (dir / "save").string();
    // Level 1 won by its solution, as a player would have.
    const std::string won =
        std::string(EF_GAME_EXE) +
        " --headless --level 1 --solution content/levels/level_001.solution.json"
        " --save-dir " +
        save + " > " + (dir / "won.txt").string() + " 2>&1";
    ASSERT_EQ(std::system(won.c_str()), 0) << ReadText(dir / "won.txt");
    // Home in a window, then a click on the big play button ("继续", left of the bottom centre
    // of the 1280x720 window). The button is laid out 0.2 s of game time in, and a loaded
    // machine runs the game slower than the clock on the wall, so the player clicks again each
    // second until the next level loads, as a player would.
    const auto log = dir / "log.txt", game = dir / "game.txt";
    const std::string cmd =
        "sh -c '" + std::string(EF_GAME_EXE) + " --home --frames 1500 --save-dir " + save + " > " +
        game.string() + " 2>&1 & " + "for i in $(seq 150); do grep -q \"First frame drawn\" " +
        game.string() + " && break; sleep 0.2; done; for i in $(seq 20); do sleep 1; grep -q " +
        "\"Loaded scene 3\" " + game.string() + " && break; " + EF_XCLICK_EXE +
        " \"Ember & Frost\" 543 535 20; done; wait; cat " + game.string() + "'";
    ASSERT_EQ(ef::test::RunUnderXvfb(cmd, log.string()), 0) << ReadText(log);
    const std::string out = ReadText(log);
    EXPECT_NE(out.find("ef_xclick: clicked"), std::string::npos) << out;
    EXPECT_NE(out.find("Loaded scene 1 (Home)"), std::string::npos) << out;
    EXPECT_NE(out.find("Loaded scene 3 (Level2)"), std::string::npos) << out;
    std::filesystem::remove_all(dir);
}

}  // namespace
