/*
 * Checks how UIManager moves between pages and how UIPanel shows and hides, with or without clips.
 * The fixture builds one scene with a canvas, three panels and three pages, loads it and runs a
 * frame, so each case begins on GamePage. Showing a page makes its panels visible and hides the
 * others, except those that are frozen or that the page ignores. The static UIPanel::uiAnimation
 * counts running clips across the panels, so 0 means that the screen has settled.
 */
#include "CoreFixture.hpp"
#include "engine/scene/GameObject.hpp"
#include "game/core/PanelFadeClips.hpp"

namespace ef::game::test {
namespace {

// A canvas with three panels: "Game" and "Pause" with 0.5 s show and hide clips, "Toast"
// without clips. Pages: GamePage (default), PausePage, ToastPage (shows Toast, ignores Pause).
class Pages : public CoreFixture {
  protected:
    // The build function fills the fixture's pointers with objects of this scene, so they are good
    // only while it stays loaded. The manager is added before its panels and pages exist and so
    // cannot use them at its creation.
    Pages() {
        rt->scenes().Register(0, "Level", [this](ef::Scene& s) {
            ef::GameObject* canvas = s.CreateGameObject("Canvas");
            ui = canvas->AddComponent<UIManager>();
            game = MakePanel(s, canvas, "Game", true);
            pause = MakePanel(s, canvas, "Pause", true);
            ef::GameObject* module = s.CreateGameObject("Popups");
            toast = MakePanel(s, module, "Toast", false);
            ui->UImodules = {module};
            ui->pages = {
                MakePage("GamePage", {game}, {}, true),
                MakePage("PausePage", {pause}, {}),
                MakePage("ToastPage", {toast}, {pause}),
            };
            return ef::Status{};
        });
        EXPECT_TRUE(rt->scenes().LoadSceneImmediate(0).ok());
        rt->RunFrames(1);
    }

    UIPanel* MakePanel(ef::Scene& s, ef::GameObject* parent, const std::string& name,
                       bool withClips) {
        ef::GameObject* go = s.CreateGameObject(name, &parent->transform());
        if (withClips) {
            auto* clips = go->AddComponent<PanelFadeClips>();
            // An entry is a name, a length in seconds, a start pose and an end pose, and a pose is
            // scale, then alpha. "In" grows from scale 0.5 and alpha 0 to 1 and 1; "Out" runs the
            // same way back.
            clips->clips = {{"In", 0.5f, {0.5f, 0}, {1, 1}}, {"Out", 0.5f, {1, 1}, {0.5f, 0}}};
        }
        auto* panel = go->AddComponent<UIPanel>();
        if (withClips) {
            panel->show = "In";
            panel->hide = "Out";
        }
        return panel;
    }
    static Page MakePage(std::string name, std::vector<ef::Ref<UIPanel>> shows,
                         std::vector<ef::Ref<UIPanel>> ignores, bool isDefault = false) {
        Page p;
        p.name = std::move(name);
        p.panels = std::move(shows);
        p.ignoring_panels = std::move(ignores);
        p.default_page = isDefault;
        return p;
    }
    static bool Active(UIPanel* p) { return p->gameObject().activeSelf(); }
    static const PanelFadeClips& Clips(UIPanel* p) {
        // For panels made with clips only: the component is dereferenced unchecked, and Toast has
        // none.
        return *p->gameObject().GetComponent<PanelFadeClips>();
    }

    UIManager* ui = nullptr;
    UIPanel* game = nullptr;
    UIPanel* pause = nullptr;
    UIPanel* toast = nullptr;
    std::vector<std::string>& sounds = core.sounds;
};

using gamecore_Pages = Pages;

TEST_F(gamecore_Pages, TheDefaultPageIsShownAtStartWithoutClips) {
    EXPECT_EQ(ui->GetCurrentPage(), "GamePage");
    EXPECT_EQ(ui->previousPage, "");
    EXPECT_EQ(ui->panels.size(), 3u);  // the module's panel too
    EXPECT_TRUE(Active(game));
    EXPECT_FALSE(Active(pause));
    EXPECT_FALSE(Active(toast));
    EXPECT_EQ(UIPanel::uiAnimation, 0);
    EXPECT_FLOAT_EQ(Clips(pause).pose().alpha, 0);  // posed at the hide clip's end
    EXPECT_EQ(UIManager::Instance(), ui);
}

TEST_F(gamecore_Pages, HistoryIsOneStepAndShowingTheCurrentPageDoesNothing) {
    std::vector<std::string> shown;
    // The hook is static and refers to a local list, so it must not run once the test body has
    // returned; the fixture's ResetGameStatics puts it back after the case.
    UIManager::onShowPage = [&](const std::string& name) { shown.push_back(name); };
    ui->ShowPage("PausePage");
    ui->ShowPage("PausePage", true);  // already current: nothing, even immediate
    ui->ShowPage("NoSuchPage");
    EXPECT_EQ(ui->GetCurrentPage(), "PausePage");
    EXPECT_EQ(ui->previousPage, "GamePage");

    ui->ShowPreviousPage();
    EXPECT_EQ(ui->GetCurrentPage(), "GamePage");
    EXPECT_EQ(ui->previousPage, "PausePage");
    // A step back swaps the current and the previous page, so a second one returns to PausePage
    // and goes no further back.
    ui->ShowPreviousPage();
    EXPECT_EQ(ui->GetCurrentPage(), "PausePage");
    EXPECT_EQ(shown, (std::vector<std::string>{"PausePage", "GamePage", "PausePage"}));
    // Three page changes but two clicks: the sound comes with ShowPreviousPage, not with ShowPage.
    EXPECT_EQ(sounds, (std::vector<std::string>{"button", "button"}));
}

TEST_F(gamecore_Pages, ClipsRunOnRealTimeAndAHideClipKeepsThePanelUntilItsEnd) {
    ef::Time::SetTimeScale(0);
    ui->ShowPage("PausePage");
    EXPECT_TRUE(Active(pause));
    EXPECT_TRUE(Active(game));  // hiding with its clip
    EXPECT_TRUE(game->isPlaying());
    // One for the show clip of Pause and one for the hide clip of Game.
    EXPECT_EQ(UIPanel::uiAnimation, 2);

    rt->RunFrames(15);  // half of the 0.5 s clips
    EXPECT_TRUE(Active(game));
    EXPECT_NEAR(Clips(pause).pose().alpha, 0.5f, 0.05f);

    // 31 frames in all are about 0.517 s, just past the end of both clips.
    rt->RunFrames(16);
    EXPECT_FALSE(Active(game));
    EXPECT_EQ(UIPanel::uiAnimation, 0);
    EXPECT_FALSE(pause->isPlaying());
    EXPECT_FLOAT_EQ(Clips(pause).pose().alpha, 1);
    EXPECT_FLOAT_EQ(Clips(pause).pose().scale, 1);

    // A panel without a hide clip goes at once.
    toast->SetVisible(true, false);
    toast->SetVisible(false, false);
    EXPECT_FALSE(Active(toast));
}

TEST_F(gamecore_Pages, APanelAlreadyActivePlaysNoClip) {
    game->SetVisible(true, false);
    EXPECT_FALSE(game->isPlaying());
    EXPECT_EQ(UIPanel::uiAnimation, 0);
    EXPECT_EQ(game->currentClip, "");
    // PlayClip does not stack on a running clip; Play does.
    game->Play("In");
    game->PlayClip("In");
    // Still 1: PlayClip found a clip running and added nothing to the count.
    EXPECT_EQ(UIPanel::uiAnimation, 1);
}

TEST_F(gamecore_Pages, FrozenAndIgnoredPanelsStayAndShowingClearsTheFreeze) {
    ui->ShowPage("PausePage", true);
    ui->FreezPanel("Pause", true);
    ui->ShowPage("GamePage", true);
    EXPECT_TRUE(Active(pause));
    EXPECT_TRUE(pause->freez);

    // A direct request by name hides the panel even though it was frozen; an unknown name is
    // ignored.
    ui->SetPanelVisible("Pause", false, true);
    ui->SetPanelVisible("NoSuchPanel", true, true);
    EXPECT_FALSE(Active(pause));
    ui->ShowPage("PausePage", true);
    EXPECT_FALSE(pause->freez);

    // ToastPage ignores Pause, so Pause stays shown next to Toast.
    ui->ShowPage("ToastPage", true);
    EXPECT_TRUE(Active(pause));
    EXPECT_TRUE(Active(toast));
}

TEST_F(gamecore_Pages, OpenStoreNeedsALinkAndMarksTheGameRated) {
    const std::vector<std::string>& opened = core.urls;
    ui->OpenStore();
    EXPECT_TRUE(logs.Contains(ef::log::Level::Warning, "Unable to open URL, invalid OS"));
    EXPECT_FALSE(ui->isRate());
    ui->url = "https://store.example/app";
    ui->OpenStore();
    EXPECT_TRUE(ui->isRate());
    EXPECT_EQ(ef::Prefs::GetInt("RateUs", 0), 1);
    // One entry only: the first call, made without a link, passed nothing on.
    EXPECT_EQ(opened, (std::vector<std::string>{"https://store.example/app"}));
}

}  // namespace
}  // namespace ef::game::test
