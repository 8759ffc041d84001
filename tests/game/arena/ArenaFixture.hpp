#pragma once
// The shipped arena scene ("StickClashModeScene", loaded by name through the game's build list)
// on the shared game fixture, with the canvas and input systems and the services as the game
// runs them (TestFacade: the instant ad provider; HoldAds keeps the next ad on screen until
// the test answers it). Buttons are pressed through their click lists; time runs in 1/60 s
// frames of the runtime.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/input/InputSystem.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"
#include "game/GameScenes.hpp"
#include "game/arena/GameStickClashManager.hpp"
#include "game/arena/StickClashResultPanel.hpp"
#include "game/arena/StickClashUIManager.hpp"
#include "game/core/GameConfig.hpp"
#include "game/services/AnalyticsService.hpp"
#include "tests/support/GameFixture.hpp"
#include "tests/support/TestFacade.hpp"

namespace ef::game::test {

class ArenaFixture : public GameFixture {
  protected:
    ArenaFixture() {
        RegisterGameScenes(rt->scenes());
        facade = std::make_unique<TestFacade>(*rt, TestConfig(), [](API& api) {
            api.AndroidApiInfor.TimeLoading = 0;
            api.AndroidApiInfor.InterstitialInterval = 0;
        });
    }
    ~ArenaFixture() override {
        rt->scenes().UnloadAll();
        facade.reset();
    }

    void LoadArena() {
        ASSERT_TRUE(rt->scenes().LoadSceneImmediate(kArenaSceneName).ok());
        Frames(2);
        ASSERT_NE(rules(), nullptr);
        ASSERT_NE(screen(), nullptr);
    }
    void Frames(int n) { rt->RunFrames(n); }
    void Seconds(float s) { Frames(int(s * 60 + 0.5f)); }
    // Runs frames until `done` or `limit` seconds; false when it never came.
    bool RunUntil(const std::function<bool()>& done, float limit = 40) {
        for (int i = 0; i < int(limit * 60); ++i) {
            if (done()) return true;
            Frames(1);
        }
        return done();
    }
    static void Press(const ef::Ref<ef::ui::Button>& b) {
        ASSERT_TRUE(b.Get()) << "no button";
        ASSERT_TRUE(b->gameObject().activeInHierarchy()) << b->gameObject().name << " is hidden";
        b->onClick.Invoke();
    }
    static bool Shown(const ef::Ref<ef::GameObject>& o) {
        return o.Get() && o->activeInHierarchy();
    }
    template <typename T>
    static bool Shown(const ef::Ref<T>& c) {
        return c.Get() && c->gameObject().activeInHierarchy();
    }
    static std::string TextOf(const ef::Ref<ef::ui::Text>& t) { return t.Get() ? t->text : "?"; }

    GameStickClashManager* rules() { return GameStickClashManager::Existing(); }
    StickClashUIManager* screen() { return StickClashUIManager::Existing(); }
    StickClashResultPanel* result() {
        return rt->scenes().FindObjectOfType<StickClashResultPanel>(true);
    }
    // From the fight button to the result panel (a whole run of one or more steps).
    bool FightToTheResult() {
        Press(screen()->fightButton);
        return RunUntil([this] { return Shown(screen()->resultPanel); });
    }
    void HoldAds() { facade->net->holdOnScreen = true; }

    // The analytics events queued so far, "name param=value".
    static std::vector<std::string> Analytics() {
        std::vector<std::string> out;
        for (const QueuedEvent& e : AnalyticsService::Queue().Peek(-1)) {
            if (e.name == "ChannelFollow" || TestFacade::IsAdBookkeeping(e)) continue;
            std::string line = e.name;
            for (const AnalyticsParameter& p : e.params)
                if (const auto* s = std::get_if<std::string>(&p.value))
                    line += " " + p.name + "=" + *s;
            out.push_back(line);
        }
        return out;
    }

    ef::InputSystem input{*rt};
    std::unique_ptr<TestFacade> facade;
};

}  // namespace ef::game::test
