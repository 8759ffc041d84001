// The home scene drawn in software on the two landscape phone screens it is laid out for: the
// plain screen, a win with coins flying in, the level list, settings, the skin shop and
// the rating panel. All of its art loads (no error line) and the top bar sits inside the
// screen. The PNGs are left in the build folder (home/*.png, or the temporary folder) for a
// person to look at.

#include "engine/render/Image.hpp"
#include "game/core/UIManager.hpp"
#include "tests/game/home/HomeFixture.hpp"

namespace ef::game::test {
namespace {

class HomePagesRender : public HomeFixture {
  protected:
    void Shot(const std::string& name) { HomeFixture::Shot("home", name); }
};

TEST_F(HomePagesRender, TheHomeScreenItsPagesAndAFlyInDrawOnBothScreens) {
    GameConfig::SetGold(12'500);
    GameConfig::SetHeart(3);
    GameConfig::SetMagnetTime(42);
    for (const auto& [w, h] : {std::pair{1280, 720}, std::pair{1920, 1080}}) {
        SCOPED_TRACE(testing::Message() << w << "x" << h);
        Screen(w, h);
        const std::string size = std::to_string(w) + "x" + std::to_string(h);
        GameConfig::SetLevelUnlocked(11);
        GameConfig::SetCurrentLevel(12);
        MainMenuFlags::isHome = true;
        MainMenuFlags::outcomeConsumed = false;
        LoadHome(1);
        Shot("home_" + size);
        for (const char* part : {"LevelPill", "CoinPill", "MagnetPill", "SettingsButton",
                                 "DailyButton", "LotteryButton", "ShopButton", "PlayButtonBig"})
            ExpectOnScreen(part);
    }

    MainMenuFlags::outcomeConsumed = false;
    WinAndComeHome(12, 120);
    Seconds(1.2f);
    Shot("win_flyin");
    ExpectOnScreen("TapToPlayButton");

    Tap("SelectLevelButton");
    Seconds(0.5f);
    Shot("level_list");
    ExpectOnScreen("SelectLevelPage/ArrowRight");
    Tap(Find("SelectLevelPage/CloseButton"));
    Seconds(0.5f);

    Tap("SettingsButton");
    Seconds(0.5f);
    Shot("settings");
    Tap(Find("SettingPage/CloseButton"));
    Seconds(0.5f);

    Tap("SkinButton");
    Seconds(0.5f);
    Shot("skin_page");
    UIManager::Existing()->ShowPage("HomePage");
    Seconds(0.5f);

    Tap("TopBar/RateButton");
    Seconds(3.5f);
    Tap("Star3");
    Shot("rate");
    for (const ef::log::Entry& e : logs.Entries())
        EXPECT_NE(e.level, ef::log::Level::Error) << e.text;
}

}  // namespace
}  // namespace ef::game::test
