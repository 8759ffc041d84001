// Every page of the level interface drawn in software on a wide phone screen: all of its art
// loads (no placeholder, no error line) and the pictures land where the layout puts them. The
// PNGs are left in the build folder (hud/*.png, or the temporary folder) for a person to look at.
#include <filesystem>

#include "HudFixture.hpp"
#include "engine/render/Image.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/ui/DrawListPainter.hpp"
#include "game/core/GameConfig.hpp"
#include "game/level/VictoryPopup.hpp"

namespace ef::game::test {
namespace {

constexpr int kWidth = 2340, kHeight = 1080;  // a 19.5:9 phone held sideways

class HudPagesRender : public HudFixture {
  protected:
    HudPagesRender() {
        auto r = ef::RenderSystem::CreateHeadless(kWidth, kHeight, true);
        EXPECT_TRUE(r) << r.error();
        render = r.take();
        rt->AddSystem(render.get(), ef::RenderSystem::kSystemOrder);
        ef::ui::InstallUiOverlay(*render, *ui, painter);
        ef::Input::SetScreenSize({kWidth, kHeight});
        const char* bin = std::getenv("EF_TEST_BIN_DIR");
        outDir =
            (bin && *bin ? std::filesystem::path(bin) : std::filesystem::temp_directory_path()) /
            "hud";
        std::filesystem::create_directories(outDir);
        beforeCanvas = [](ef::Scene& s) {
            if (auto* cam = s.FindObjectOfType<ef::Camera>())
                cam->backgroundColor = {0.33f, 0.52f, 0.72f, 1};
        };
    }
    ~HudPagesRender() override {
        ui->SetPainter(nullptr);
        rt->RemoveSystem(render.get());
    }

    // Draws a frame and saves it; returns the pixels.
    ef::Image Shot(const std::string& name) {
        render->RequestScreenshot((outDir / (name + ".png")).string());
        Frames(1);
        ef::Image pixels;
        EXPECT_TRUE(render->ReadPixels(pixels));
        return pixels;
    }
    // The colour at a point of an element given as fractions of its rectangle (y down).
    static ef::Color At(const ef::Image& img, const ef::Component* c, float fx = 0.5f,
                        float fy = 0.5f) {
        const ef::Rect px = c->gameObject().GetComponent<ef::ui::RectTransform>()->pixelRect();
        const ef::Rgba8 p =
            img.At(static_cast<int>(px.x + px.width * fx), static_cast<int>(px.y + px.height * fy));
        return {p.r / 255.0f, p.g / 255.0f, p.b / 255.0f, p.a / 255.0f};
    }
    void ExpectNoErrors() {
        for (const ef::log::Entry& e : logs.Entries())
            EXPECT_NE(e.level, ef::log::Level::Error) << e.text;
    }

    std::unique_ptr<ef::RenderSystem> render;
    ef::ui::DrawListPainter painter;
    std::filesystem::path outDir;
};

TEST_F(HudPagesRender, EveryPageDrawsWithItsArt) {
    GameConfig::SetGold(12'500);
    GameConfig::SetHeart(3);
    GameConfig::SetMagnetTime(42);
    GameConfig::SetCurrentLevel(8);
    LoadLevel();
    Held({0, 2});
    flow()->coinCollectOfLevel = 350;
    hud()->SetLevelText();
    hud()->SpawnLetterSlot({{0, u'B'}, {1, u'L'}, {2, u'U'}, {3, u'E'}});
    hud()->SetPosLetterInGame(2, {0, 0}, "");
    hud()->keyFireRect->transform().GetChild(0)->gameObject().SetActive(
        true);  // the fire key is held
    Seconds(1);

    const ef::Image game = Shot("GamePage");
    const ef::Color pause = At(game, hud()->pauseButton.Get());
    EXPECT_GT(pause.r, 0.8f) << "the pause button is orange";
    EXPECT_LT(pause.b, 0.6f);

    hud()->PauseBtnClick();
    Settle();
    const ef::Image paused = Shot("PausePage");
    const ef::Color resume = At(paused, hud()->resumeButton.Get(), 0.2f, 0.5f);
    EXPECT_GT(resume.g, resume.r) << "the resume button is green";
    hud()->ResumeBtnClick();
    Frames(2);

    ef::Time::SetTimeScale(0);
    hud()->ShowRevivePanel();
    Settle();
    Shot("RevivePage");
    ef::Time::SetTimeScale(1);

    pages()->ShowPage("VictoryPage");
    Seconds(1.8f);
    const ef::Image won = Shot("VictoryPage");
    auto* popup = rt->scenes().FindObjectOfType<VictoryPopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->valueCoinCollectedValueText->text, "350");
    Seconds(1.5f);
    Shot("VictoryPageNoThanks");  // the "no thanks" under the claim button

    pages()->ShowPage("PetInfoPage");
    Settle();
    Shot("PetInfoPage");
    ExpectNoErrors();
}

}  // namespace
}  // namespace ef::game::test
