#pragma once
// A headless level for the pick-ups: the characters' level (PlayerFixture: physics, skeletons,
// tweens, a fresh settings store) plus frame animation and the parts of a level the pick-ups
// talk to, real and unstarted where their start would check for more of a level: the level
// flow (coins and letters collected), the level interface (its flying copies, and its
// on-screen jump button held down to see a pick-up let go of it), and the services as the game
// runs them (TestFacade: the live records, and rewarded videos answered at once by the instant
// provider, watched to the end unless a test says otherwise: facade->net->earnReward).
// Characters here are bare bodies tagged as the characters, put where a test wants them.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/anim/AnimationSystem.hpp"
#include "engine/physics/CircleCollider2D.hpp"
#include "engine/platform/Paths.hpp"
#include "engine/scene/SceneFile.hpp"
#include "engine/skeleton/SkeletonSystem.hpp"
#include "engine/ui/JumpButton.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/level/OnScreenControlsLink.hpp"
#include "game/services/AnalyticsService.hpp"
#include "tests/game/level/PlayerFixture.hpp"
#include "tests/support/TestFacade.hpp"

namespace ef::game::test {

class PickupFixture : public PlayerFixture {
  protected:
    PickupFixture() {
        steerTheLastMade = false;
        rt->AddSystem(&animation, ef::AnimationSystem::kOrder);
        facade = std::make_unique<TestFacade>(*rt, TestConfig(), [](API& api) {
            // No loading card before an ad, and ads may follow each other at once: what the
            // level asks for is shown at once.
            api.AndroidApiInfor.TimeLoading = 0;
            api.AndroidApiInfor.InterstitialInterval = 0;
        });
        remote().UseAdsInGameMessage = false;
        flow = UnstartedFlow(true);
        hud = UnstartedInterfaceThatFlies();
        ef::GameObject* controls = scene().CreateGameObject("Controls", &hud->transform());
        hud->controlinkings = controls->AddComponent<OnScreenControlsLink>();
        jump =
            ef::ui::RectTransform::Create("Jump", controls->AddComponent<ef::ui::RectTransform>())
                ->gameObject()
                .AddComponent<ef::ui::JumpButton>();
        hud->controlinkings->simpleButton = jump;
        analyticsAtStart_ = static_cast<size_t>(AnalyticsService::Queue().Count());
    }
    ~PickupFixture() override {
        // A broken prefab, skeleton, clip or picture shows up as an error line.
        for (const ef::log::Entry& e : logs.Entries())
            EXPECT_NE(e.level, ef::log::Level::Error) << e.text;
        rt->scenes().UnloadAll();
        facade.reset();
        rt->RemoveSystem(&animation);
    }

    // The live remote records the pick-ups read.
    GameRemote& remote() { return facade->api->gameRemote; }
    void WordFeature(bool on) { facade->api->showPopupTest.IsShowWordPopup = on; }
    // Coins the level flow has counted.
    int Collected() const { return flow->coinCollectOfLevel; }
    // Whether the coming rewarded videos are watched to the end.
    void VideosWatched(bool watched) { facade->net->earnReward = watched; }
    // Rewarded videos asked of the provider.
    int Videos() const { return facade->Calls("ShowRewardedAd"); }
    // A finger on the interface's jump button; false once a pick-up has let go of it.
    void HoldJump() {
        ef::ui::PointerEventData e;
        e.pointerId = 1;
        jump->OnPointerDown(e);
    }
    bool JumpHeld() const { return jump->pressed(); }
    // Whether `act` lets go of the jump button held down before it.
    bool Releases(const std::function<void()>& act) {
        HoldJump();
        act();
        return !JumpHeld();
    }

    // A bare character: a dynamic body without gravity and a capsule, tagged "Player" (fire)
    // or "PlayerIce", its feet at `at`. A magnet zone of `magnetRadius` rides it when given.
    ef::GameObject* Body(bool fire, ef::Vec2 at, float magnetRadius = 0) {
        ef::GameObject* o = scene().CreateGameObject(fire ? "Fire" : "Ice");
        o->tag = fire ? "Player" : "PlayerIce";
        o->layer = kPlayerLayer;
        o->transform().SetPosition({at.x, at.y, 0});
        auto* body = o->AddComponent<ef::Rigidbody2D>();
        body->SetGravityScale(0);
        body->SetFreezeRotation(true);
        auto* capsule = o->AddComponent<ef::CapsuleCollider2D>();
        capsule->SetSize({0.5f, 1.0f});
        capsule->SetOffset({0, 0.5f});
        if (magnetRadius > 0) {
            ef::GameObject* zone = scene().CreateGameObject("Magnet", &o->transform());
            zone->tag = "Magnet";
            auto* c = zone->AddComponent<ef::CircleCollider2D>();
            c->SetRadius(magnetRadius);
            c->SetTrigger(true);
        }
        return o;
    }
    static void MoveTo(ef::GameObject* o, ef::Vec2 at) {
        o->transform().SetPosition({at.x, at.y, 0});
    }

    // A copy of one of the shipped prefabs (content/prefabs/elements/<name>) at `at`.
    ef::GameObject* Place(const std::string& prefab, ef::Vec2 at = {},
                          const std::function<void(ef::GameObject&)>& layout = {}) {
        ef::SceneFileOptions options;
        options.prefabRoot = ef::paths::Content("prefabs");
        auto made = ef::InstantiatePrefab("elements/" + prefab, scene(), options);
        EXPECT_TRUE(made) << made.error();
        if (!made) return nullptr;
        ef::GameObject* o = *made;
        o->transform().SetPosition({at.x, at.y, 0});
        if (layout) layout(*o);
        return o;
    }

    int Count(const std::string& sound) const {
        return static_cast<int>(std::count(sounds.begin(), sounds.end(), sound));
    }
    // The analytics events the pick-ups wrote (not the facade's start or its bookkeeping of the
    // ads it showed), as "name param=value".
    std::vector<std::string> Analytics() const {
        std::vector<std::string> out;
        const std::vector<QueuedEvent> queued = AnalyticsService::Queue().Peek(-1);
        for (size_t i = analyticsAtStart_; i < queued.size(); ++i) {
            const QueuedEvent& e = queued[i];
            if (TestFacade::IsAdBookkeeping(e)) continue;
            std::string line = e.name;
            for (const AnalyticsParameter& p : e.params)
                if (const auto* text = std::get_if<std::string>(&p.value))
                    line += " " + p.name + "=" + *text;
            out.push_back(line);
        }
        return out;
    }

    ef::AnimationSystem animation;
    std::vector<std::string>& sounds = core.sounds;
    std::unique_ptr<TestFacade> facade;
    GameManager* flow = nullptr;
    GamePlayCanvasController* hud = nullptr;
    ef::ui::JumpButton* jump = nullptr;

  private:
    size_t analyticsAtStart_ = 0;
};

}  // namespace ef::game::test
