#pragma once
// A headless level with the real interface: the level canvas prefab (its five pages), a camera,
// the fade, the effect pool with the fly-in templates, the input and canvas systems, tweens and
// skeletons, a fresh in-memory settings store. The seams to the services, the level flow and the
// characters are stand-ins that record what the interface asked for. Taps are simulated
// pointer presses on the elements' laid-out rectangles.
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/skeleton/SkeletonSystem.hpp"
#include "engine/core/Log.hpp"
#include "engine/input/Input.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/platform/Paths.hpp"
#include "engine/render/Camera.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/SceneFile.hpp"
#include "engine/store/Prefs.hpp"
#include "engine/store/SettingsStore.hpp"
#include "engine/time/Time.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/tween/TweenSystem.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiSystem.hpp"
#include "game/GameComponents.hpp"
#include "game/core/EventDispatcher.hpp"
#include "game/core/MainMenuFlags.hpp"
#include "game/core/SceneMgr.hpp"
#include "game/core/TransitionFX.hpp"
#include "game/core/TransitionMask.hpp"
#include "game/core/UIManager.hpp"
#include "game/core/UIPanel.hpp"
#include "game/core/pool/PoolingManager.hpp"
#include "game/level/GamePlayCanvasController.hpp"
#include "game/level/LevelUiLinks.hpp"
#include "game/level/PlayerAnimationController.hpp"
#include "game/level/SwapTouchButton.hpp"
#include "game/services/AnalyticsService.hpp"
#include "tests/support/TestCoreServices.hpp"

namespace ef::game::test {

// What the interface asked of the parts around it.
struct Requests {
    int rewards = 0, interstitials = 0, bannersShown = 0, revives = 0;
    std::vector<bool> victories;
    std::vector<bool> keysFound;
    std::vector<std::string> toasts;
    std::vector<std::pair<FlyingItemType, int>> flights;
    std::vector<bool> magnetChecks;
};

class HudFixture : public ::testing::Test {
  protected:
    static constexpr int kLevelScene = 2;  // level 1
    static constexpr int kOtherLevelScene = 3;

    HudFixture() : store(ef::SettingsStore::OpenInMemory()) {
        ef::log::SetConsoleEnabled(false);
        ef::Prefs::Install(store.get());
        ResetShared();
        RegisterGameComponents();
        rt->AddSystem(&tweens, ef::TweenSystem::kOrder);
        rt->AddSystem(&skeletons, ef::SkeletonSystem::kOrder);
        InstallStandIns();
        rt->scenes().Register(1, "Home", [](ef::Scene&) { return ef::Status{}; });
        for (int index : {kLevelScene, kOtherLevelScene})
            rt->scenes().Register(index, "Level" + std::to_string(index - 1),
                                  [this](ef::Scene& s) { return BuildLevel(s); });
    }
    ~HudFixture() override {
        rt->RemoveSystem(&tweens);
        rt->RemoveSystem(&skeletons);
        rt->scenes().UnloadAll();
        ui.reset();
        input.reset();
        rt.reset();
        ResetShared();
        ef::Prefs::Install(nullptr);
    }

    static void ResetShared() {
        EventDispatcher::ClearAllListener();
        LevelUiLinks::Reset();
        SceneMgr::isLoading = false;
        TransitionFX::fadeDone = false;
        UIPanel::uiAnimation = 0;
        MainMenuFlags::Reset();
        GamePlayCanvasController::useMagnet = 0;
        ef::Input::Reset();
        ef::Tween::KillAll();
        ef::Time::SetTimeScale(1);
        AnalyticsService::Close();
    }

    void InstallStandIns() {
        LevelUiLinks::showReward = [this](std::function<void(bool)> cb) {
            ++asked.rewards;
            pendingReward = std::move(cb);
            if (autoReward) AnswerReward(*autoReward);
        };
        LevelUiLinks::showFull = [this](std::function<void(bool)> cb) {
            ++asked.interstitials;
            if (cb) cb(false);
        };
        LevelUiLinks::showBannerBottom = [this] { ++asked.bannersShown; };
        LevelUiLinks::vibrate = [](HapticTypes) {};
        LevelUiLinks::toast = [this](const std::string& m) { asked.toasts.push_back(m); };
        LevelUiLinks::revive = [this] { ++asked.revives; };
        LevelUiLinks::victory = [this](bool skip) { asked.victories.push_back(skip); };
        LevelUiLinks::findKey = [this](bool fire) { asked.keysFound.push_back(fire); };
        LevelUiLinks::isWordComplete = [this] { return wordComplete; };
        LevelUiLinks::isIdLetterCollected = [this](int id) {
            return std::find(held.begin(), held.end(), id) != held.end();
        };
        LevelUiLinks::coinCollectOfLevel = [this] { return levelCoins; };
        LevelUiLinks::checkMagnet = [this](bool fire) { asked.magnetChecks.push_back(fire); };
        LevelUiLinks::revivePoint = [](bool fire) { return ef::Vec3{fire ? -2.0f : 2.0f, 0, 0}; };
        LevelUiLinks::hasKey = [this](bool fire) { return fire ? fireKey : iceKey; };
        LevelUiLinks::showFlying = [this](FlyingItemType t, int n) {
            asked.flights.emplace_back(t, n);
        };
    }

    void AnswerReward(bool success) {
        auto cb = std::move(pendingReward);
        pendingReward = nullptr;
        if (cb) cb(success);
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
        return {};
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
    }

    ef::Scene& scene() { return *rt->scenes().activeScene(); }
    int activeIndex() { return rt->scenes().activeScene()->buildIndex(); }
    GamePlayCanvasController* hud() {
        return rt->scenes().FindObjectOfType<GamePlayCanvasController>(true);
    }
    UIManager* pages() { return rt->scenes().FindObjectOfType<UIManager>(true); }
    std::string currentPage() { return pages() ? pages()->GetCurrentPage() : ""; }

    void Frames(int n) { rt->RunFrames(n); }
    void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }

    // Lets a page that was just shown finish popping in (its card scales on real time).
    void Settle() { Seconds(0.4f); }

    // A finger down and up on the element, then one frame.
    void Tap(const ef::Component* element) {
        ASSERT_NE(element, nullptr);
        const auto* r = element->gameObject().GetComponent<ef::ui::RectTransform>();
        ASSERT_NE(r, nullptr);
        ASSERT_TRUE(element->gameObject().activeInHierarchy()) << element->name() << " is hidden";
        const ef::Rect px = r->pixelRect();
        const ef::Vec2 at{px.x + px.width * 0.5f, px.y + px.height * 0.5f};
        ef::Input::Feed(ef::InputEvent::Down(0, at));
        ef::Input::Feed(ef::InputEvent::Up(0, at));
        Frames(1);
    }

    static bool Active(const ef::Ref<ef::GameObject>& o) {
        return o && o.Get()->activeInHierarchy();
    }
    static bool Active(const ef::Component* c) { return c && c->gameObject().activeInHierarchy(); }

    // The analytics events queued so far, but the button-click reports.
    std::vector<std::string> Analytics() {
        std::vector<std::string> out;
        for (const QueuedEvent& e : AnalyticsService::Queue().Peek(-1)) {
            if (e.name == "ChannelFollow") continue;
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

    std::unique_ptr<ef::SettingsStore> store;
    TestCoreServices core;
    std::unique_ptr<ef::Runtime> rt = std::make_unique<ef::Runtime>();
    std::unique_ptr<ef::InputSystem> input = std::make_unique<ef::InputSystem>(*rt);
    std::unique_ptr<ef::ui::UiSystem> ui = std::make_unique<ef::ui::UiSystem>(*rt);
    ef::TweenSystem tweens;
    ef::SkeletonSystem skeletons;
    ef::log::LogCapture logs;

    Requests asked;
    std::function<void(bool)> pendingReward;
    std::optional<bool> autoReward;
    std::function<void(ef::Scene&)> beforeCanvas;
    std::function<void(ef::Scene&, ef::GameObject& canvas)> afterCanvas;
    bool wordComplete = false, fireKey = false, iceKey = false;
    std::vector<int> held;
    int levelCoins = 0;
};

}  // namespace ef::game::test
