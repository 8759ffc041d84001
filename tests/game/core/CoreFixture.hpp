#pragma once
// Shared set-up of the core runtime tests: a headless runtime, a fresh in-memory settings
// store, the test CoreServices, and every static of the game put back to its start state
// (ResetGameStatics) before and after each case.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationSystem.hpp"
#include "engine/core/Log.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/store/Prefs.hpp"
#include "engine/store/SettingsStore.hpp"
#include "engine/time/Time.hpp"
#include "game/GameStart.hpp"
#include "game/core/EventDispatcher.hpp"
#include "game/core/GameTime.hpp"
#include "game/core/MainMenuFlags.hpp"
#include "game/core/SceneMgr.hpp"
#include "game/core/TransitionFX.hpp"
#include "game/core/UIManager.hpp"
#include "game/core/UIPanel.hpp"
#include "tests/support/TestCoreServices.hpp"

namespace ef::game::test {

class CoreFixture : public ::testing::Test {
  protected:
    CoreFixture() : store(ef::SettingsStore::OpenInMemory()) {
        // The game runs its animators (the fade's among them) through this system.
        rt->AddSystem(&animation, ef::AnimationSystem::kOrder);
        ef::log::SetConsoleEnabled(false);
        ef::Prefs::Install(store.get());
        ResetGameStatics();
        CoreServices::Install(&core);
    }
    ~CoreFixture() override {
        rt.reset();
        ResetGameStatics();
        ef::Prefs::Install(nullptr);
    }

    // An empty scene at index 0 to put objects into.
    void LoadEmptyScene() {
        rt->scenes().Register(0, "Test", [](ef::Scene&) { return ef::Status{}; });
        ASSERT_TRUE(rt->scenes().LoadSceneImmediate(0).ok());
    }
    ef::Scene& scene() { return *rt->scenes().activeScene(); }
    int activeIndex() { return rt->scenes().activeScene()->buildIndex(); }

    std::unique_ptr<ef::SettingsStore> store;
    TestCoreServices core;
    ef::AnimationSystem animation;
    std::unique_ptr<ef::Runtime> rt = std::make_unique<ef::Runtime>(ef::game::GameRuntimeOptions());
    ef::log::LogCapture logs;
};

}  // namespace ef::game::test
