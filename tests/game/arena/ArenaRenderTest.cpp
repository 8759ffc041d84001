// The arena drawn in software at 1920 × 1080: mid-fight, the won level and the lost fight. All
// of its art loads (no error line); the PNGs are left in the build folder (arena/*.png) for a
// person to look at.
#include <filesystem>

#include "engine/render/RenderSystem.hpp"
#include "engine/ui/DrawListPainter.hpp"
#include "tests/game/arena/ArenaFixture.hpp"

namespace ef::game::test {
namespace {

constexpr int kWidth = 1920, kHeight = 1080;

class ArenaRender : public ArenaFixture {
  protected:
    ArenaRender() {
        auto r = ef::RenderSystem::CreateHeadless(kWidth, kHeight, true);
        EXPECT_TRUE(r) << r.error();
        render = r.take();
        ef::ui::InstallUiOverlay(*render, *ui, painter);
        ef::Input::SetScreenSize({kWidth, kHeight});
        const char* bin = std::getenv("EF_TEST_BIN_DIR");
        outDir =
            (bin && *bin ? std::filesystem::path(bin) : std::filesystem::temp_directory_path()) /
            "arena";
        std::filesystem::create_directories(outDir);
    }
    ~ArenaRender() override { ui->SetPainter(nullptr); }
    // Draws one frame in software (only then: drawing every frame of a run would take minutes).
    void Shot(const std::string& name) {
        rt->AddSystem(render.get(), ef::RenderSystem::kSystemOrder);
        render->RequestScreenshot((outDir / (name + ".png")).string());
        Frames(1);
        rt->RemoveSystem(render.get());
        EXPECT_TRUE(std::filesystem::exists(outDir / (name + ".png")));
    }
    void ExpectNoErrors() {
        for (const ef::log::Entry& e : logs.Entries())
            EXPECT_NE(e.level, ef::log::Level::Error) << e.text;
    }

    std::unique_ptr<ef::RenderSystem> render;
    ef::ui::DrawListPainter painter;
    std::filesystem::path outDir;
};

TEST_F(ArenaRender, AFightAndBothResultPanelsDraw) {
    GameConfig::SetGold(4200);
    LoadArena();
    Shot("idle");
    Press(screen()->fightButton);
    Seconds(3.2f);  // the characters have reached the creep; the bars are draining
    Shot("fight_creep");
    ASSERT_TRUE(RunUntil([&] { return GameConfig::StickClashCurrentStepOfLevel() == 5; }));
    Seconds(2.6f);
    Shot("fight_boss");
    ASSERT_TRUE(RunUntil([&] { return Shown(screen()->resultPanel); }));
    Seconds(3.2f);
    Shot("result_lost");

    Press(result()->noThanksButton);
    ASSERT_TRUE(RunUntil([&] { return Shown(screen()->gamePlayPanel); }, 5));
    Press(screen()->upgradeButton);  // the free one
    Frames(30);
    Shot("upgraded");
    Press(screen()->fightButton);
    ASSERT_TRUE(RunUntil([&] { return rules()->isWin; }));
    Seconds(1.6f);
    Shot("boss_beaten");
    ASSERT_TRUE(RunUntil([&] { return Shown(screen()->resultPanel); }));
    Seconds(3.2f);
    Shot("result_won");
    ExpectNoErrors();
}

}  // namespace
}  // namespace ef::game::test
