#pragma once
// A headless level with the real interface: the level canvas prefab (its five pages), a camera,
// the fade, the effect pool with the fly-in templates and the level flow (a GameManager linked
// to the interface's keys as a level links it, unstarted: these levels lack the characters,
// doors and keys it checks for), on the shared game fixture (GameFixture) with the input,
// canvas and physics systems and the services as the game runs them (TestFacade: the facade
// with the instant ad provider, whose ads close at once and whose rewarded videos are watched
// to the end, except after TapForVideo: that video stays up until AnswerReward). What the
// interface asks of its neighbours is read off them: the provider's calls, the toasts shown,
// the coins credited, the flow's keys and victory. Characters() adds the two characters where
// a test needs them. Taps are simulated pointer presses on the elements' laid-out rectangles.
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/Input.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/physics/PhysicsSystem.hpp"
#include "engine/platform/Paths.hpp"
#include "engine/render/Camera.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/SceneFile.hpp"
#include "engine/time/Time.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiSystem.hpp"
#include "game/core/EventDispatcher.hpp"
#include "game/core/GameConfig.hpp"
#include "game/core/MainMenuFlags.hpp"
#include "game/core/SceneMgr.hpp"
#include "game/core/TransitionFX.hpp"
#include "game/core/TransitionMask.hpp"
#include "game/core/UIManager.hpp"
#include "game/core/UIPanel.hpp"
#include "game/core/pool/PoolingManager.hpp"
#include "game/level/GameManager.hpp"
#include "game/level/GamePlayCanvasController.hpp"
#include "game/level/SwapTouchButton.hpp"
#include "game/services/AnalyticsService.hpp"
#include "tests/game/level/PlayerFixture.hpp"
#include "tests/support/TestFacade.hpp"

namespace ef::game::test {

class HudFixture : public GameFixture {
  protected:
    // The build index is the level number plus one, because index 1 belongs to the Home scene.
    static constexpr int kLevelScene = 2;  // level 1
    static constexpr int kOtherLevelScene = 3;

    HudFixture() {
        rt->scenes().Register(1, "Home", [](ef::Scene&) { return ef::Status{}; });
        for (int index : {kLevelScene, kOtherLevelScene})
            rt->scenes().Register(index, "Level" + std::to_string(index - 1),
                                  [this](ef::Scene& s) { return BuildLevel(s); });
        facade = std::make_unique<TestFacade>(*rt, TestConfig(), [](API& api) {
            // No loading card before an ad, and ads may follow each other at once: what the
            // level asks for is shown at once.
            api.AndroidApiInfor.TimeLoading = 0;
            api.AndroidApiInfor.InterstitialInterval = 0;
        });
    }
    ~HudFixture() override {
        rt->scenes().UnloadAll();
        facade.reset();
        ui.reset();
        input.reset();
        physics.reset();
    }

    // A tap on a button that asks for a rewarded video, which then stays up; the player watches
    // it to the end (AnswerReward(true)) or closes it (false).
    void TapForVideo(const ef::Component* button) {
        facade->net->holdOnScreen = true;
        Tap(button);
    }
    void AnswerReward(bool watched) {
        facade->net->holdOnScreen = false;
        ASSERT_TRUE(facade->net->showing()) << "no rewarded video is up";
        if (watched) facade->net->Reward();
        facade->net->Close();
    }
    // What the interface asked the ad provider for since the level was loaded.
    int Asked(const std::string& call) const {
        int n = 0;
        for (size_t i = callsAtLoad_; i < facade->net->calls.size(); ++i)
            n += facade->net->calls[i].rfind(call + " ", 0) == 0;
        return n;
    }
    int RewardsShown() const { return Asked("ShowRewardedAd"); }
    int InterstitialsShown() const { return Asked("ShowInterstitial"); }
    int BannersShown() const { return Asked("ShowBanner"); }
    // The toasts shown so far.
    std::vector<std::string> Toasts() const {
        std::vector<std::string> out;
        for (const ef::log::Entry& e : logs.Entries())
            if (e.text.rfind("toast: ", 0) == 0) out.push_back(e.text.substr(7));
        return out;
    }
    // Coins credited since the level was loaded.
    float CoinsCredited() const { return GameConfig::Gold() - goldAtLoad_; }

    // The two characters (skeletons, bodies without gravity, magnet rings) standing where the
    // interface's revives aim: the fire one's last safe point is (-2, 0), the ice one's (2, 0).
    // Their start has run when it returns.
    void Characters() {
        skeleton = TestCharacterSkeleton();
        auto ring = [](PlayerController& c) {
            c.Magnet = c.gameObject().scene()->CreateGameObject("Magnet", &c.transform());
            c.Magnet->SetActive(false);
        };
        fireC = MakeTestCharacter<FireController>(scene(), {-2, 0}, skeleton,
                                                  [&](FireController& c) { ring(c); });
        iceC = MakeTestCharacter<IceController>(scene(), {2, 0}, skeleton,
                                                [&](IceController& c) { ring(c); });
        for (PlayerController* c :
             {static_cast<PlayerController*>(fireC), static_cast<PlayerController*>(iceC)}) {
            c->m_Body2D->SetGravityScale(0);
            c->hs = c->transform().position();
        }
        // The level flow knows its characters as it finds them when it starts.
        flow()->Pfire = &fireC->gameObject();
        flow()->Pwater = &iceC->gameObject();
        Frames(1);
    }
    // The letters of the hidden word the level flow holds, by position.
    void Held(std::initializer_list<int> ids) {
        flow()->letterCurrentCollected.clear();
        for (int id : ids) flow()->letterCurrentCollected.push_back({id, u'?'});
    }

    ef::Status BuildLevel(ef::Scene& s) {
        ef::GameObject* cam = s.CreateGameObject("Main Camera");
        cam->tag = "MainCamera";
        cam->transform().SetLocalPosition({0, 0, -10});
        cam->AddComponent<ef::Camera>()->SetPixelSize(1920, 1080);
        ef::GameObject* fade = s.CreateGameObject("TransitionFX");
        fade->AddComponent<TransitionMask>();
        fade->AddComponent<TransitionFX>();
        ef::GameObject* pool = s.CreateGameObject("PoolingManager");
        auto* pm = pool->AddComponent<PoolingManager>();
        pm->keyFireFakeTemplate = "ui/fakes/KeyFireFake";
        pm->keyIceFakeTemplate = "ui/fakes/KeyIceFake";
        pm->heartFakeTemplate = "ui/fakes/HeartFake";
        pm->magnetFakeTemplate = "ui/fakes/MagnetFake";
        pm->letterIngameFakeTemplate = "ui/fakes/LetterFake";
        if (beforeCanvas) beforeCanvas(s);
        auto canvas = ef::InstantiatePrefab("ui/LevelCanvas", s, Options());
        if (!canvas) return ef::Fail(canvas.error());
        if (afterCanvas) afterCanvas(s, **canvas);
        // The level flow, linked to the interface's keys and coin icon by their names.
        GameManager* gm = UnstartedFlow(true, &s);
        gm->keyFire = Child(**canvas, "KeyFire");
        gm->keyIce = Child(**canvas, "KeyIce");
        gm->keyFTrans = gm->keyFire.Get();
        gm->keyITrans = gm->keyIce.Get();
        gm->coinTrans = Child(**canvas, "CoinIcon");
        gm->keyFire->SetActive(false);
        gm->keyIce->SetActive(false);
        return {};
    }
    static ef::GameObject* Child(ef::GameObject& root, std::string_view name) {
        for (ef::Transform* c : root.transform().children()) {
            if (c->gameObject().name == name) return &c->gameObject();
            if (ef::GameObject* g = Child(c->gameObject(), name)) return g;
        }
        return nullptr;
    }

    static ef::SceneFileOptions Options() {
        ef::SceneFileOptions o;
        o.prefabRoot = ef::paths::Content("prefabs");
        return o;
    }

    // Loads level 1 and runs its first frame (Start, the default page, a layout).
    void LoadLevel(int sceneIndex = kLevelScene) {
        ASSERT_TRUE(rt->scenes().LoadSceneImmediate(sceneIndex).ok());
        Frames(2);
        callsAtLoad_ = facade->net->calls.size();
        analyticsAtLoad_ = static_cast<size_t>(AnalyticsService::Queue().Count());
        goldAtLoad_ = GameConfig::Gold();
    }

    ef::Scene& scene() { return *rt->scenes().activeScene(); }
    int activeIndex() { return rt->scenes().activeScene()->buildIndex(); }
    GamePlayCanvasController* hud() {
        return rt->scenes().FindObjectOfType<GamePlayCanvasController>(true);
    }
    GameManager* flow() { return GameManager::Live(); }
    UIManager* pages() { return rt->scenes().FindObjectOfType<UIManager>(true); }
    std::string currentPage() { return pages() ? pages()->GetCurrentPage() : ""; }

    void Frames(int n) { rt->RunFrames(n); }
    // Counts 60 frames to a second and rounds to the nearest frame: 0.55 s gives 33 frames and
    // 0.45 s gives 27. The added half stops a product just under a whole number from losing a
    // frame.
    void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }

    // Lets a page that was just shown finish popping in (its card scales on real time).
    void Settle() { Seconds(0.4f); }

    // A finger down and up on the element, then one frame.
    void Tap(const ef::Component* element) {
        ASSERT_NE(element, nullptr);
        const auto* r = element->gameObject().GetComponent<ef::ui::RectTransform>();
        ASSERT_NE(r, nullptr);
        // A hidden element can still have a rectangle, so without this check the press would land
        // on whatever is shown there and the test would fail somewhere less clear.
        ASSERT_TRUE(element->gameObject().activeInHierarchy()) << element->name() << " is hidden";
        const ef::Rect px = r->pixelRect();
        const ef::Vec2 at{px.x + px.width * 0.5f, px.y + px.height * 0.5f};
        // Both events use pointer 0 and the same point and are queued before the frame runs, so
        // the interface gets the whole tap in a single frame.
        ef::Input::Feed(ef::InputEvent::Down(0, at));
        ef::Input::Feed(ef::InputEvent::Up(0, at));
        Frames(1);
    }

    // An empty reference counts as inactive, so expecting false here also passes when the element
    // is missing.
    static bool Active(const ef::Ref<ef::GameObject>& o) {
        return o && o.Get()->activeInHierarchy();
    }
    static bool Active(const ef::Component* c) { return c && c->gameObject().activeInHierarchy(); }

    // The analytics events queued since the level was loaded, but the button-click reports and
    // the facade's own bookkeeping of the ads it showed.
    std::vector<std::string> Analytics() {
        std::vector<std::string> out;
        const std::vector<QueuedEvent> queued = AnalyticsService::Queue().Peek(-1);
        for (size_t i = std::min(analyticsAtLoad_, queued.size()); i < queued.size(); ++i) {
            const QueuedEvent& e = queued[i];
            if (e.name == "ChannelFollow" || TestFacade::IsAdBookkeeping(e)) continue;
            std::string line = e.name;
            for (const AnalyticsParameter& p : e.params) {
                line += " " + p.name + "=";
                if (const auto* s = std::get_if<std::string>(&p.value))
                    line += *s;
                else
                    line += std::to_string(static_cast<long long>(std::get<double>(p.value)));
            }
            out.push_back(line);
        }
        return out;
    }

    std::unique_ptr<ef::PhysicsSystem> physics = std::make_unique<ef::PhysicsSystem>(*rt);
    std::unique_ptr<ef::InputSystem> input = std::make_unique<ef::InputSystem>(*rt);
    std::unique_ptr<TestFacade> facade;
    std::shared_ptr<const ef::SkeletonData> skeleton;
    FireController* fireC = nullptr;
    IceController* iceC = nullptr;
    std::function<void(ef::Scene&)> beforeCanvas;
    std::function<void(ef::Scene&, ef::GameObject& canvas)> afterCanvas;

  private:
    size_t callsAtLoad_ = 0;
    size_t analyticsAtLoad_ = 0;
    float goldAtLoad_ = 0;
};

}  // namespace ef::game::test
