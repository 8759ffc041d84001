#pragma once
// The shipped home scene (scene 1, as RegisterGameScenes builds it) on the shared game fixture,
// with the input and canvas systems and the services as the game runs them (TestFacade: the
// instant ad provider; TapForVideo keeps a video up until AnswerReward). Level scenes are
// empty stand-ins unless a test registers the real ones. Taps are pointer presses on the
// elements' laid-out rectangles, as a player's.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/input/Input.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/physics/PhysicsSystem.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/DrawListPainter.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/GameScenes.hpp"
#include "game/core/GameConfig.hpp"
#include "game/core/MainMenuFlags.hpp"
#include "game/core/UIManager.hpp"
#include "game/dailies/DailyGift.hpp"
#include "game/home/HomeRewardFlyIn.hpp"
#include "game/home/MainMenuManager.hpp"
#include "game/services/API.hpp"
#include "tests/support/GameFixture.hpp"
#include "tests/support/LinkRecorder.hpp"
#include "tests/support/TestFacade.hpp"

namespace ef::game::test {

class HomeFixture : public GameFixture {
  protected:
    explicit HomeFixture(bool realLevels = false) {
        RegisterGameScenes(rt->scenes());
        if (!realLevels)
            for (int level = 1; level <= kLevelCount; ++level)
                rt->scenes().Register(LevelSceneIndex(level), "Level" + std::to_string(level),
                                      [](ef::Scene&) { return ef::Status{}; });
        ServicesConfig config = TestConfig();
        config.androidVersionCode = 10;  // as shipped: the remote record's default version
        config.linkOpener = links.program;
        // The seven daily gifts taken, so the gift popup does not cover the screen; the daily
        // tests take them back.
        ef::Prefs::SetInt(DailyGift::kKeyDay, DailyGift::kDays);
        facade = std::make_unique<TestFacade>(*rt, config, [](API& api) {
            api.AndroidApiInfor.TimeLoading = 0;
            api.AndroidApiInfor.InterstitialInterval = 0;
        });
    }
    ~HomeFixture() override {
        if (render) ui->SetPainter(nullptr);
        rt->scenes().UnloadAll();
        facade.reset();
        ui.reset();
        input.reset();
        physics.reset();
    }

    // Loads the home scene and lets the entry sequence run (its popup choice comes 0.2 s in).
    void LoadHome(float seconds = 0.5f) {
        ASSERT_TRUE(rt->scenes().LoadSceneImmediate(kHomeSceneIndex).ok());
        Seconds(seconds);
    }
    // Home as the level flow leaves it after a win of `level` with `gold` coins collected.
    void WinAndComeHome(int level, int gold) {
        GameConfig::SetLevelUnlocked(level);
        GameConfig::SetCurrentLevel(level);
        MainMenuFlags::isWin = true;
        MainMenuFlags::isLose = false;
        MainMenuFlags::isHome = false;
        MainMenuFlags::collectedWinGold = gold;
        LoadHome();
    }

    MainMenuManager* home() { return MainMenuManager::Existing(); }
    HomeRewardFlyIn* flyIn() { return HomeRewardFlyIn::Existing(); }
    UIManager* pages() { return rt->scenes().FindObjectOfType<UIManager>(true); }
    std::string currentPage() { return pages() ? pages()->GetCurrentPage() : ""; }
    int activeIndex() { return rt->scenes().activeScene()->buildIndex(); }

    // The object named `name` anywhere in the loaded scene (inactive ones included);
    // "A/B" is a B somewhere under an A.
    ef::GameObject* Find(std::string_view name) {
        const size_t slash = name.find('/');
        for (ef::GameObject* root : rt->scenes().activeScene()->rootObjects())
            if (ef::GameObject* g = Find(*root, name.substr(0, slash)))
                return slash == std::string_view::npos ? g : Under(*g, name.substr(slash + 1));
        return nullptr;
    }
    static ef::GameObject* Under(ef::GameObject& root, std::string_view path) {
        const size_t slash = path.find('/');
        for (ef::Transform* c : root.transform().children())
            if (ef::GameObject* g = Find(c->gameObject(), path.substr(0, slash)))
                return slash == std::string_view::npos ? g : Under(*g, path.substr(slash + 1));
        return nullptr;
    }
    static ef::GameObject* Find(ef::GameObject& root, std::string_view name) {
        if (root.name == name) return &root;
        for (ef::Transform* c : root.transform().children())
            if (ef::GameObject* g = Find(c->gameObject(), name)) return g;
        return nullptr;
    }
    // The text of the label on `name` or on its first labelled descendant.
    std::string TextOf(std::string_view name) {
        ef::GameObject* g = Find(name);
        if (!g) return "<no " + std::string(name) + ">";
        auto* t = g->GetComponentInChildren<ef::ui::Text>(true);
        return t ? t->text : "<no text>";
    }
    bool Shown(std::string_view name) {
        ef::GameObject* g = Find(name);
        return g && g->activeInHierarchy();
    }

    void Frames(int n) { rt->RunFrames(n); }
    void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }

    // A finger down and up on the element, then one frame.
    void Tap(std::string_view name) { Tap(Find(name)); }
    void Tap(ef::GameObject* element) {
        ASSERT_NE(element, nullptr);
        const auto* r = element->GetComponent<ef::ui::RectTransform>();
        ASSERT_NE(r, nullptr);
        ASSERT_TRUE(element->activeInHierarchy()) << element->name << " is hidden";
        const ef::Rect px = r->pixelRect();
        const ef::Vec2 at{px.x + px.width * 0.5f, px.y + px.height * 0.5f};
        ef::Input::Feed(ef::InputEvent::Down(0, at));
        ef::Input::Feed(ef::InputEvent::Up(0, at));
        Frames(1);
    }
    // A tap on a video button whose video then stays up until AnswerReward.
    void TapForVideo(std::string_view name) {
        facade->net->holdOnScreen = true;
        Tap(name);
    }
    void AnswerReward(bool watched) {
        facade->net->holdOnScreen = false;
        ASSERT_TRUE(facade->net->showing()) << "no rewarded video is up";
        if (watched) facade->net->Reward();
        facade->net->Close();
        Frames(1);
    }
    int RewardsShown() const { return facade->Calls("ShowRewardedAd"); }

    // From now on the interface is laid out for a width x height screen, and Shot draws it there
    // in software.
    void Screen(int width, int height) {
        if (render) ui->SetPainter(nullptr);
        auto r = ef::RenderSystem::CreateHeadless(width, height, true);
        ASSERT_TRUE(r) << r.error();
        render = r.take();
        ef::ui::InstallUiOverlay(*render, *ui, painter);
        screenSize = {static_cast<float>(width), static_cast<float>(height)};
        ef::Input::SetScreenSize(screenSize);
    }
    // Draws one frame and saves it as <build folder or temporary folder>/<folder>/<name>.png for
    // a person to look at. Only saved frames are drawn: drawing every frame in software would
    // cost seconds.
    std::filesystem::path Shot(const std::string& folder, const std::string& name) {
        const char* bin = std::getenv("EF_TEST_BIN_DIR");
        const auto dir =
            (bin && *bin ? std::filesystem::path(bin) : std::filesystem::temp_directory_path()) /
            folder;
        std::filesystem::create_directories(dir);
        const auto file = dir / (name + ".png");
        rt->AddSystem(render.get(), ef::RenderSystem::kSystemOrder);
        render->RequestScreenshot(file.string());
        Frames(1);
        rt->RemoveSystem(render.get());
        EXPECT_TRUE(std::filesystem::exists(file)) << file;
        return file;
    }
    // Every corner of the element lies on the screen given to Screen.
    void ExpectOnScreen(std::string_view name) {
        ef::GameObject* g = Find(name);
        ASSERT_NE(g, nullptr) << name;
        const ef::Rect px = g->GetComponent<ef::ui::RectTransform>()->pixelRect();
        EXPECT_GE(px.x, 0) << name;
        EXPECT_GE(px.y, 0) << name;
        EXPECT_LE(px.x + px.width, screenSize.x) << name;
        EXPECT_LE(px.y + px.height, screenSize.y) << name;
    }

    std::unique_ptr<ef::PhysicsSystem> physics = std::make_unique<ef::PhysicsSystem>(*rt);
    std::unique_ptr<ef::InputSystem> input = std::make_unique<ef::InputSystem>(*rt);
    ef::test::LinkRecorder links;  // the opener of every link the home screen opens
    std::unique_ptr<TestFacade> facade;
    std::unique_ptr<ef::RenderSystem> render;  // set by Screen
    ef::ui::DrawListPainter painter;
    ef::Vec2 screenSize;
};

}  // namespace ef::game::test
