// The home scene drawn in software on the two landscape phone screens it is laid out for: the
// plain screen, a win with coins flying in, the level list, settings, the skin shop and
// the rating panel. All of its art loads (no error line) and the top bar sits inside the
// screen. The PNGs are left in the build folder (home/*.png, or the temporary folder) for a
// person to look at.
#include <filesystem>

#include "engine/render/Image.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/ui/DrawListPainter.hpp"
#include "game/core/UIManager.hpp"
#include "tests/game/home/HomeFixture.hpp"

namespace ef::game::test {
namespace {

class HomePagesRender : public HomeFixture {
  protected:
    void Screen(int width, int height) {
        auto r = ef::RenderSystem::CreateHeadless(width, height, true);
        ASSERT_TRUE(r) << r.error();
        render = r.take();
        ef::ui::InstallUiOverlay(*render, *ui, painter);
        ef::Input::SetScreenSize({static_cast<float>(width), static_cast<float>(height)});
        size_ = {static_cast<float>(width), static_cast<float>(height)};
    }
    // Draws one frame and saves it. Only the saved frames are drawn: drawing in software every
    // frame would cost seconds.
    void Shot(const std::string& name) {
        const char* bin = std::getenv("EF_TEST_BIN_DIR");
        const auto dir =
            (bin && *bin ? std::filesystem::path(bin) : std::filesystem::temp_directory_path()) /
            "home";
        std::filesystem::create_directories(dir);
        rt->AddSystem(render.get(), ef::RenderSystem::kSystemOrder);
        render->RequestScreenshot((dir / (name + ".png")).string());
        Frames(1);
        rt->RemoveSystem(render.get());
    }
    ~HomePagesRender() override {
        if (render) ui->SetPainter(nullptr);
    }
    // Every corner of the element lies on the screen.
    void ExpectOnScreen(std::string_view name) {
        ef::GameObject* g = Find(name);
        ASSERT_NE(g, nullptr) << name;
        const ef::Rect px = g->GetComponent<ef::ui::RectTransform>()->pixelRect();
        EXPECT_GE(px.x, 0) << name;
        EXPECT_GE(px.y, 0) << name;
        EXPECT_LE(px.x + px.width, size_.x) << name;
        EXPECT_LE(px.y + px.height, size_.y) << name;
    }

    std::unique_ptr<ef::RenderSystem> render;
    ef::ui::DrawListPainter painter;
    ef::Vec2 size_;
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
