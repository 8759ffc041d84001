#pragma once
// GameFixture: the shared start of the game's level tests. Every static of the game is put back
// (ResetGameStatics) before and after each case; a fresh in-memory settings store, captured
// logs (console off), the test CoreServices, the game's own level elements (SceneElements) and
// the home screen's answer to the daily pages are installed; the runtime runs tweens, skeletons
// and the interface canvas. The fixtures of each part add the systems and objects they need on
// top (physics, input, ...).
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Log.hpp"
#include "engine/input/Input.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/skeleton/SkeletonSystem.hpp"
#include "engine/store/Prefs.hpp"
#include "engine/store/SettingsStore.hpp"
#include "engine/time/Time.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/tween/TweenSystem.hpp"
#include "engine/ui/UiSystem.hpp"
#include "game/GameComponents.hpp"
#include "game/GameStart.hpp"
#include "game/core/GameTime.hpp"
#include "game/core/pool/PoolingManager.hpp"
#include "game/elements/SceneElements.hpp"
#include "game/home/HomeDailyScreen.hpp"
#include "game/level/GameManager.hpp"
#include "game/level/GamePlayCanvasController.hpp"
#include "game/localization/LanguageManager.hpp"
#include "game/services/API.hpp"
#include "tests/support/TestCoreServices.hpp"

namespace ef::game::test {

class GameFixture : public ::testing::Test {
  protected:
    GameFixture() : store(ef::SettingsStore::OpenInMemory()) {
        ef::log::SetConsoleEnabled(false);
        ResetShared();
        ef::Prefs::Install(store.get());
        // The interface's own language, as a player on a system of no other language reads it.
        CustomLocalization::SetLanguage(LanguageManager::kInterfaceLanguage);
        CoreServices::Install(&core);
        LevelElements::Install(&elements);
        DailyScreen::Install(&dailyScreen);
        RegisterGameComponents();
        rt->AddSystem(&tweens, ef::TweenSystem::kOrder);
        rt->AddSystem(&skeletons, ef::SkeletonSystem::kOrder);
    }
    ~GameFixture() override {
        if (rt) {
            rt->scenes().UnloadAll();
            rt->RemoveSystem(&tweens);
            rt->RemoveSystem(&skeletons);
        }
        ui.reset();
        rt.reset();
        ResetShared();
        ef::Prefs::Install(nullptr);
    }

    // The level flow, the level interface and the services facade of a small test level that
    // needs what they answer but not what they do when they start (the flow checks the level
    // for the doors and keys it lacks and goes home; the interface starts its magnet countdown;
    // the facade fetches the remote records and starts the ads). Each is made disabled: it wakes
    // up, becomes the live instance, and never starts. The flow and the interface go into
    // `scene` (the active one by default); the facade, like the game's, lives across scenes.
    GameManager* UnstartedFlow(bool fireSteered, ef::Scene* scene = nullptr) {
        auto* flow = Unstarted<GameManager>(scene, "GameManager");
        flow->fire = fireSteered;
        flow->gameObject().SetActive(true);
        return flow;
    }
    GamePlayCanvasController* UnstartedInterface(ef::Scene* scene = nullptr) {
        auto* hud = Unstarted<GamePlayCanvasController>(scene, "LevelCanvas");
        hud->gameObject().SetActive(true);
        return hud;
    }
    // The unstarted level interface with the effect pool it makes its flying copies from (keys,
    // hearts, magnets, letters: the shipped prefabs/ui/fakes).
    GamePlayCanvasController* UnstartedInterfaceThatFlies(ef::Scene* scene = nullptr) {
        ef::Scene& s = scene ? *scene : *rt->scenes().activeScene();
        auto* pool = s.CreateGameObject("PoolingManager")->AddComponent<PoolingManager>();
        pool->keyFireFakeTemplate = "ui/fakes/KeyFireFake";
        pool->keyIceFakeTemplate = "ui/fakes/KeyIceFake";
        pool->heartFakeTemplate = "ui/fakes/HeartFake";
        pool->magnetFakeTemplate = "ui/fakes/MagnetFake";
        pool->letterIngameFakeTemplate = "ui/fakes/LetterFake";
        return UnstartedInterface(&s);
    }
    // The copies of `name` ("KeyFireFake", "HeartFake", ...) flying in the interface right now.
    static int Flying(const GamePlayCanvasController* hud, std::string_view name) {
        int n = 0;
        for (const auto& ref : hud->listObjFake)
            if (const ef::GameObject* o = ref.Get(); o && o->name == name && o->activeSelf()) ++n;
        return n;
    }
    API* UnstartedFacade() {
        auto* api = Unstarted<API>(&rt->scenes().persistentScene(), "API");
        api->gameObject().SetActive(true);
        return api;
    }

    // A T on a new inactive object of `scene`, disabled; the caller lays it out and activates it.
    template <typename T>
    T* Unstarted(ef::Scene* scene, const char* name) {
        ef::Scene& s = scene ? *scene : *rt->scenes().activeScene();
        ef::GameObject* o = s.CreateGameObject(name);
        o->SetActive(false);
        T* t = o->AddComponent<T>();
        t->SetEnabled(false);
        return t;
    }

    // The game's statics and the engine's process-wide state that the game changes.
    static void ResetShared() {
        ResetGameStatics();
        ef::Input::Reset();
        ef::Tween::KillAll();
        ef::Time::SetTimeScale(1);
    }

    std::unique_ptr<ef::SettingsStore> store;
    TestCoreServices core;
    SceneElements elements;
    HomeDailyScreen dailyScreen;
    std::unique_ptr<ef::Runtime> rt = std::make_unique<ef::Runtime>(ef::game::GameRuntimeOptions());
    std::unique_ptr<ef::ui::UiSystem> ui = std::make_unique<ef::ui::UiSystem>(*rt);
    ef::TweenSystem tweens;
    ef::SkeletonSystem skeletons;
    ef::log::LogCapture logs;
};

}  // namespace ef::game::test
