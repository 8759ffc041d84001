#pragma once
// Shared set-up of the core runtime tests: a headless runtime, a fresh in-memory settings
// store, and every process-wide piece of the core put back to its start state.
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
#include "game/core/EventDispatcher.hpp"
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
        ResetCoreState();
    }
    ~CoreFixture() override {
        rt.reset();
        ResetCoreState();
        ef::Prefs::Install(nullptr);
    }

    static void ResetCoreState() {
        EventDispatcher::ClearAllListener();
        SceneMgr::isLoading = false;
        TransitionFX::fadeDone = false;
        UIPanel::uiAnimation = 0;
        UIManager::onShowPage = {};
        MainMenuFlags::Reset();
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
    std::unique_ptr<ef::Runtime> rt = std::make_unique<ef::Runtime>();
    ef::log::LogCapture logs;
};

}  // namespace ef::game::test
