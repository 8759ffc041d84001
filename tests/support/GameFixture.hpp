#pragma once
// GameFixture: the shared start of the game's level tests. Every static of the game is put back
// (ResetGameStatics) before and after each case; a fresh in-memory settings store, captured
// logs (console off), the test CoreServices and the game's own level elements (SceneElements)
// are installed; the runtime runs tweens and skeletons. The fixtures of each part add the
// systems and objects they need on top (physics, input, the interface canvas, ...).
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
#include "game/GameComponents.hpp"
#include "game/GameStart.hpp"
#include "game/elements/SceneElements.hpp"
#include "tests/support/TestCoreServices.hpp"

namespace ef::game::test {

class GameFixture : public ::testing::Test {
  protected:
    GameFixture() : store(ef::SettingsStore::OpenInMemory()) {
        ef::log::SetConsoleEnabled(false);
        ResetShared();
        ef::Prefs::Install(store.get());
        CoreServices::Install(&core);
        LevelElements::Install(&elements);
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
        rt.reset();
        ResetShared();
        ef::Prefs::Install(nullptr);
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
    std::unique_ptr<ef::Runtime> rt = std::make_unique<ef::Runtime>();
    ef::TweenSystem tweens;
    ef::SkeletonSystem skeletons;
    ef::log::LogCapture logs;
};

}  // namespace ef::game::test
