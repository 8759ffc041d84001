// The coin roll of the real game, killed in the middle of its draws: the coins paid and the skin
// won are both in the saved settings, and the next start finds nothing half done.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/store/Prefs.hpp"
#include "engine/store/SettingsStore.hpp"
#include "game/core/GameConfig.hpp"
#include "game/skins/SkinCatalogue.hpp"
#include "tests/support/Xvfb.hpp"

namespace ef::game::test {
namespace {

std::string ReadText(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Runs `fill` on the settings store of `file`, installed for the call.
template <typename F>
void WithStore(const std::filesystem::path& file, F fill) {
    auto store = SettingsStore::Open(file).take();
    Prefs::Install(store.get());
    fill();
    Prefs::Install(nullptr);
}

TEST(RollKill, ARollKilledMidDrawHasPaidAndOwnsItsSkin) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "xvfb-run is not installed";
    const auto dir =
        std::filesystem::temp_directory_path() / ("ef-roll-kill-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    const auto save = dir / "save";
    std::filesystem::create_directories(save);
    WithStore(save / "settings.db", [] {
        GameConfig::SetGold(20000);
        GameConfig::SetLevelUnlocked(2);
        GameConfig::SetCurrentLevel(3);
    });
    // The skin button, the coin tab, the roll (window pixels of the 1280x720 home screen); the
    // kill comes one second after the roll is paid, while its 4 to 8 s of draws are shown.
    const auto game = dir / "game.txt", log = dir / "log.txt";
    const std::string click = std::string(" ") + EF_XCLICK_EXE + " \"Ember & Frost\" ";
    const std::string cmd =
        "sh -c '" + std::string(EF_GAME_EXE) + " --home --frames 6000 --save-dir " + save.string() +
        " > " + game.string() + " 2>&1 & pid=$!; " +
        "for i in $(seq 150); do grep -q \"First frame drawn\" " + game.string() +
        " && break; sleep 0.2; done; sleep 1;" + click + "1207 290 20; sleep 1.5;" + click +
        "1040 180 20; sleep 1;" + click + "360 577 20; " +
        "for i in $(seq 50); do grep -q \"roll paid\" " + game.string() +
        " && break; sleep 0.1; done; sleep 1; kill -9 $pid; wait $pid; cat " + game.string() +
        "; exit 0'";
    ASSERT_EQ(ef::test::RunUnderXvfb(cmd, log.string()), 0) << ReadText(log);
    const std::string out = ReadText(log);
    ASSERT_NE(out.find("roll paid"), std::string::npos) << out;
    WithStore(save / "settings.db", [] {
        EXPECT_EQ(GameConfig::Gold(), 10000);
        EXPECT_EQ(SkinCatalogue::CoinSkinsAvailable().size(),
                  GameConfig::skinCoinDefaults.size() - 1);
        EXPECT_EQ(GameConfig::SelectedSkin(), 0) << "the roll was killed before it ended";
    });
    // The next start is an ordinary one, and the skin stays owned once.
    const std::string again = std::string(EF_GAME_EXE) + " --headless --home --frames 60 " +
                              "--save-dir " + save.string();
    EXPECT_EQ(std::system((again + " > " + (dir / "again.txt").string() + " 2>&1").c_str()), 0)
        << ReadText(dir / "again.txt");
    WithStore(save / "settings.db", [] {
        EXPECT_EQ(GameConfig::Gold(), 10000);
        EXPECT_EQ(SkinCatalogue::CoinSkinsAvailable().size(),
                  GameConfig::skinCoinDefaults.size() - 1);
    });
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace ef::game::test
