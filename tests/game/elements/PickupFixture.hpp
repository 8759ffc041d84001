#pragma once
// A headless level for the pick-ups: the characters' level (PlayerFixture: physics, skeletons,
// tweens, a fresh settings store) plus frame animation, the pick-up components registered, and
// every outgoing call of the pick-ups recorded: the level flow, the interface's flights and
// control releases, rewarded videos (answered by `videoAnswer`, at once), haptics and sounds.
// Characters here are bare bodies tagged as the characters, put where a test wants them.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "engine/anim/AnimationSystem.hpp"
#include "engine/skeleton/SkeletonSystem.hpp"
#include "engine/physics/CircleCollider2D.hpp"
#include "engine/platform/Paths.hpp"
#include "engine/scene/SceneFile.hpp"
#include "game/elements/PickupLinks.hpp"
#include "game/services/AnalyticsService.hpp"
#include "tests/game/level/PlayerFixture.hpp"

namespace ef::game::test {

struct PickupCalls {
    std::vector<int> coins;
    std::vector<LetterInGameInfo> letters;
    std::vector<ef::Vec2> heartFlights, magnetFlights;
    struct LetterFlight {
        int id;
        ef::Vec2 start;
        std::string sprite;
    };
    std::vector<LetterFlight> letterFlights;
    int resetControl = 0, releaseControls = 0, videos = 0, haptics = 0;
};

class PickupFixture : public PlayerFixture {
  protected:
    PickupFixture() {
        steerTheLastMade = false;
        rt->AddSystem(&animation, ef::AnimationSystem::kOrder);
        PickupLinks::collectCoin = [this](int v) { calls.coins.push_back(v); };
        PickupLinks::collectLetterInGame = [this](const LetterInGameInfo& i) {
            calls.letters.push_back(i);
        };
        PickupLinks::setPosHeart = [this](ef::Vec2 p) { calls.heartFlights.push_back(p); };
        PickupLinks::setPosMagnet = [this](ef::Vec2 p) { calls.magnetFlights.push_back(p); };
        PickupLinks::setPosLetterInGame = [this](int id, ef::Vec2 p, const std::string& s) {
            calls.letterFlights.push_back({id, p, s});
        };
        PickupLinks::resetControl = [this] { ++calls.resetControl; };
        PickupLinks::releaseControls = [this] { ++calls.releaseControls; };
        PickupLinks::vibrate = [this](HapticTypes) { ++calls.haptics; };
        PickupLinks::showReward = [this](std::function<void(bool)> done) {
            ++calls.videos;
            done(videoAnswer);
        };
        PickupLinks::gameRemote = [this] { return remote; };
        PickupLinks::isShowWordPopup = [this] { return wordFeature; };
    }
    ~PickupFixture() override {
        // A broken prefab, skeleton, clip or picture shows up as an error line.
        for (const ef::log::Entry& e : logs.Entries())
            EXPECT_NE(e.level, ef::log::Level::Error) << e.text;
        rt->scenes().UnloadAll();
        rt->RemoveSystem(&animation);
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
        auto made = ef::InstantiatePrefab("elements/" + prefab, scene(),
                                          options);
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
    // The analytics events written so far, as "name param=value".
    std::vector<std::string> Analytics() const {
        std::vector<std::string> out;
        for (const QueuedEvent& e : AnalyticsService::Queue().Peek(-1)) {
            std::string line = e.name;
            for (const AnalyticsParameter& p : e.params)
                if (const auto* text = std::get_if<std::string>(&p.value))
                    line += " " + p.name + "=" + *text;
            out.push_back(line);
        }
        return out;
    }

    ef::AnimationSystem animation;
    PickupCalls calls;
    std::vector<std::string>& sounds = core.sounds;
    bool videoAnswer = true;  // what the next rewarded videos answer
    GameRemote remote = [] {
        GameRemote r;
        r.UseAdsInGameMessage = false;
        return r;
    }();
    bool wordFeature = true;
};

}  // namespace ef::game::test
