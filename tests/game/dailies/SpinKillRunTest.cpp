// The real game in a window under Xvfb, killed (SIGKILL) while the wheel turns, then started
// again: the prize drawn for the killed turn waits on the wheel page and is paid exactly once,
// and the killed free spin is not given back.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "engine/store/Prefs.hpp"
#include "engine/store/SettingsStore.hpp"
#include "game/core/GameConfig.hpp"
#include "game/dailies/SpinRules.hpp"
#include "tests/support/Xvfb.hpp"

namespace {

std::string ReadText(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Window points of the 1280x720 home screen (the canvas is 1920x1080 scaled by 2/3).
constexpr const char* kSpinButton = "73 277";  // the home's spin button
constexpr const char* kFreeSpin = "927 320";   // the wheel page's free spin
constexpr const char* kCollect = "760 447";    // the prize panel's collect

// A shell line that starts the game, waits for its first frame, then clicks each of `clicks`
// one second apart (a click waits up to 20 s for the window); an entry "wait:N" waits N more
// seconds instead, as a player waits for a button to appear.
std::string Session(const std::string& save, const std::filesystem::path& out,
                    const std::string& clicks) {
    return std::string(EF_GAME_EXE) + " --home --frames 3000 --save-dir " + save + " > " +
           out.string() + " 2>&1 & pid=$!; for i in $(seq 150); do grep -q \"First frame drawn\" " +
           out.string() + " && break; sleep 0.2; done; sleep 1; for p in " + clicks +
           "; do sleep 1; case $p in wait:*) sleep ${p#wait:};; *) " + EF_XCLICK_EXE +
           " \"Ember & Frost\" $(echo $p | tr , \" \") 20;; esac; done; ";
}

TEST(SpinKillRun, AWheelKilledMidTurnPaysItsPrizeOnceAfterTheRestart) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "xvfb-run is not installed";
    const auto dir =
        std::filesystem::temp_directory_path() / ("ef-spin-kill-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string save = (dir / "save").string();
    const auto comma = [](std::string p) { return p.replace(p.find(' '), 1, ","); };

    // The first run: the wheel starts (its slot is logged as "Index:N") and the game is killed
    // a second into the ten-second turn.
    const auto game1 = dir / "game1.txt", log1 = dir / "log1.txt";
    const std::string first = "sh -c '" +
                              Session(save, game1, comma(kSpinButton) + " " + comma(kFreeSpin)) +
                              "for i in $(seq 50); do grep -q \"Index:\" " + game1.string() +
                              " && break; sleep 0.2; done; sleep 1; kill -9 $pid; wait $pid; " +
                              "cat " + game1.string() + "; exit 0'";
    ASSERT_EQ(ef::test::RunUnderXvfb(first, log1.string()), 0) << ReadText(log1);
    std::smatch m;
    const std::string out1 = ReadText(game1);
    ASSERT_TRUE(std::regex_search(out1, m, std::regex("Index:([0-9])"))) << out1;
    const int slot = std::stoi(m[1]);
    {
        auto store = ef::SettingsStore::Open(std::filesystem::path(save) / "settings.db").take();
        ef::Prefs::Install(store.get());
        EXPECT_EQ(ef::game::SpinRules::PendingSlot(), slot) << "the drawn prize is kept";
        EXPECT_EQ(ef::game::GameConfig::CountSpin(), 1);
        EXPECT_EQ(ef::game::GameConfig::Gold(), 0);
        ef::Prefs::Install(nullptr);
    }

    // The second run: the wheel page shows the waiting prize; its collect button comes three
    // seconds after the doubling offer (at once for a skin), the prize is collected, and the
    // free spin stays used.
    const auto game2 = dir / "game2.txt", log2 = dir / "log2.txt";
    const std::string second =
        "sh -c '" +
        Session(save, game2,
                comma(kSpinButton) + " wait:3 " + comma(kCollect) + " " + comma(kCollect)) +
        "sleep 2; kill $pid; wait $pid; cat " + game2.string() + "; exit 0'";
    ASSERT_EQ(ef::test::RunUnderXvfb(second, log2.string()), 0) << ReadText(log2);
    auto store = ef::SettingsStore::Open(std::filesystem::path(save) / "settings.db").take();
    ef::Prefs::Install(store.get());
    using ef::game::GameConfig;
    EXPECT_FALSE(ef::game::SpinRules::PendingSlot()) << ReadText(game2);
    EXPECT_EQ(GameConfig::CountSpin(), 1);
    const ef::game::SpinRules::Wheel wheel;
    const auto kind =
        static_cast<ef::game::SpinRules::Kind>(wheel.kinds[static_cast<size_t>(slot)]);
    const int value = wheel.values[static_cast<size_t>(slot)];
    switch (kind) {
        case ef::game::SpinRules::Kind::Hearts:
            EXPECT_EQ(GameConfig::Heart(), 1.0f + static_cast<float>(value));
            EXPECT_EQ(GameConfig::Gold(), 0);
            break;
        case ef::game::SpinRules::Kind::SkinSixteen:
            EXPECT_TRUE(GameConfig::IsUnlockedSkin(ef::game::SpinRules::kSkinSlotSixteen));
            break;
        default:
            EXPECT_EQ(GameConfig::Gold(), static_cast<float>(value)) << "paid once";
            break;
    }
    ef::Prefs::Install(nullptr);
    store.reset();
    std::filesystem::remove_all(dir);
}

}  // namespace
