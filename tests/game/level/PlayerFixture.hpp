#pragma once
// A headless level for the character tests: the shared game fixture (GameFixture) with physics
// and input, a small skeleton with every animation the characters play, and builders for
// ground, boxes, element triggers and the two characters. Each physics step is one frame of
// 1/60 s (the game's step), so Update and FixedUpdate alternate one to one.
#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/input/Input.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/CapsuleCollider2D.hpp"
#include "engine/physics/PhysicsSystem.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/skeleton/Skeleton2D.hpp"
#include "engine/skeleton/SkeletonData.hpp"
#include "engine/skeleton/SkeletonSystem.hpp"
#include "engine/store/Prefs.hpp"
#include "engine/store/SettingsStore.hpp"
#include "engine/time/Time.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/tween/TweenSystem.hpp"
#include "game/core/EventDispatcher.hpp"
#include "game/level/BoxDetector.hpp"
#include "game/level/CharacterState.hpp"
#include "game/level/FireController.hpp"
#include "game/level/IceController.hpp"
#include "game/level/MixSkinManager.hpp"
#include "game/level/PlayerAnimationController.hpp"
#include "tests/support/GameFixture.hpp"

namespace ef::game::test {

inline constexpr int kPlayerLayer = 8;
inline constexpr int kBoxLayer = 9;
inline constexpr int kGroundLayer = 10;

// Durations of the test skeleton's animations (seconds).
inline constexpr float kJumpDownSeconds = 0.3f;
inline constexpr float kAirOffSeconds = 0.2f;
inline constexpr float kWinSeconds = 1.0f;

// Every state the characters play, for "boy" and "girl" (the win animations also in their
// "_magnet" form), with empty body and weapon skins.
inline std::shared_ptr<const ef::SkeletonData> TestCharacterSkeleton() {
    std::string anims;
    auto add = [&](const std::string& name, float seconds) {
        if (!anims.empty()) anims += ",";
        anims += "\"" + name + "\": {\"duration\": " + std::to_string(seconds) + "}";
    };
    for (const char* who : {"boy", "girl"}) {
        const std::string p = std::string(who) + "_";
        for (std::string_view s :
             {CharacterState::Idle, CharacterState::Run, CharacterState::Push,
              CharacterState::Push2, CharacterState::JumpUp, CharacterState::AirOn})
            add(p + std::string(s), 0.5f);
        add(p + std::string(CharacterState::JumpDown), kJumpDownSeconds);
        add(p + std::string(CharacterState::AirOff), kAirOffSeconds);
        for (std::string_view s : CharacterState::Wins) add(p + std::string(s), kWinSeconds);
        for (std::string_view s : CharacterState::Doors) add(p + std::string(s), 0.5f);
        for (std::string_view s : CharacterState::WinsMagnet)
            add(p + std::string(s) + "_magnet", kWinSeconds);
    }
    const std::string json = R"({"bones": [{"name": "root"}], "slots": [],
        "skins": {"default": {}, "Char/B0": {}, "Char/G0": {}, "Weapon/S1": {}}, "animations": {)" +
                             anims + "}}";
    auto data = ef::SkeletonData::Parse("test_character", json);
    EXPECT_TRUE(data) << data.error();
    return data ? *data : nullptr;
}

// Counts posts of the bus events a test cares about.
struct EventCounter {
    int dead = 0, revived = 0, coins = 0;
    void Register() {
        EventDispatcher::RegisterListener(
            EventID::PlayerDead,
            MakeListener(this, 1, [this](ef::Component*, const std::any&) { ++dead; }));
        EventDispatcher::RegisterListener(
            EventID::RevivePlayer,
            MakeListener(this, 2, [this](ef::Component*, const std::any&) { ++revived; }));
        EventDispatcher::RegisterListener(
            EventID::UpdateCoin,
            MakeListener(this, 3, [this](ef::Component*, const std::any&) { ++coins; }));
    }
};

inline float X(const PlayerController* c) {
    return c->transform().position().x;
}
inline float Y(const PlayerController* c) {
    return c->transform().position().y;
}
inline float Vy(const PlayerController* c) {
    return c->m_Body2D->velocity().y;
}
inline const std::string& State(const PlayerController* c) {
    return c->playerAnimationControl->currentAnimationState;
}

// A character with its feet at `at` in `scene`: body, capsule (bottom at the feet), skeleton,
// animation controller, box detector and the controller itself, laid out as a level does, on
// `skeleton`. `layout` sets further fields before the character wakes up, as a scene file
// would.
inline constexpr float kTestNormalSpeed = 240.0f;  // × 1/60 s step: 4 m/s
inline constexpr float kTestJumpForce = 7.0f;      // m/s
inline constexpr float kTestGravityScale = 2.0f;

template <typename T>
T* MakeTestCharacter(ef::Scene& scene, ef::Vec2 at,
                     const std::shared_ptr<const ef::SkeletonData>& skeleton,
                     const std::function<void(T&)>& layout = {}) {
    const bool fire = T::kTraits.isFire;
    ef::GameObject* o = scene.CreateGameObject(fire ? "Fire" : "Ice");
    o->SetActive(false);
    o->tag = T::kTraits.tag;
    o->layer = kPlayerLayer;
    o->transform().SetPosition({at.x, at.y, 0});
    auto* body = o->AddComponent<ef::Rigidbody2D>();
    body->SetFreezeRotation(true);
    body->SetGravityScale(kTestGravityScale);
    auto* capsule = o->AddComponent<ef::CapsuleCollider2D>();
    capsule->SetSize({0.5f, 1.0f});
    capsule->SetOffset({0, 0.5f});
    capsule->SetMaterial({0.0f, 0.0f});
    auto* ske = o->AddComponent<ef::Skeleton2D>();
    ske->player().SetData(skeleton);
    auto* anim = o->AddComponent<PlayerAnimationController>();
    anim->nameChar = fire ? "boy" : "girl";
    anim->playerSkeleton = ske;
    o->AddComponent<BoxDetector>();
    T* c = o->AddComponent<T>();
    c->normalSpeed = kTestNormalSpeed;
    c->m_JumpForce = kTestJumpForce;
    c->m_WhatIsGround = (1 << kGroundLayer) | (1 << kBoxLayer);
    c->whatIsObstaclePush = 1 << kBoxLayer;
    c->pushOffset = 0.35f;
    if (layout) layout(*c);
    o->SetActive(true);
    return c;
}

class PlayerFixture : public GameFixture {
  protected:
    PlayerFixture() {
        skeleton = TestCharacterSkeleton();
        rt->scenes().Register(0, "Level", [](ef::Scene&) { return ef::Status{}; });
        EXPECT_TRUE(rt->scenes().LoadSceneImmediate(0).ok());
        scene().CreateGameObject("MixSkinManager")->AddComponent<MixSkinManager>();
        events.Register();
    }
    ~PlayerFixture() override {
        input.reset();
        physics.reset();
    }

    ef::Scene& scene() { return *rt->scenes().activeScene(); }

    // n frames of exactly one physics step each.
    void Steps(int n) {
        for (int i = 0; i < n; ++i) rt->Frame(ef::Time::FixedDeltaTime());
    }
    void Seconds(float s) { Steps(static_cast<int>(s / ef::Time::FixedDeltaTime() + 0.5f)); }

    // The on-screen controls, as the controls kit feeds them.
    void HoldHorizontal(float v) { ef::Input::SetAxisSource(this, "Horizontal", v); }
    void HoldJump(bool down) { ef::Input::SetAxisSource(&jumpSource_, "Jump", down ? 1.0f : 0.0f); }

    // A static block whose top is at `top`, centred on x, on the ground layer.
    ef::GameObject* Block(const std::string& name, float x, float top, ef::Vec2 size,
                          const std::string& tag = "Untagged", int layer = kGroundLayer) {
        ef::GameObject* o = scene().CreateGameObject(name);
        o->tag = tag;
        o->layer = layer;
        o->transform().SetPosition({x, top - size.y * 0.5f, 0});
        o->AddComponent<ef::BoxCollider2D>()->SetSize(size);
        return o;
    }
    // A trigger zone (water, fire, keys, checkpoints, hazards) centred at `at`.
    ef::GameObject* Zone(const std::string& name, const std::string& tag, ef::Vec2 at,
                         ef::Vec2 size) {
        ef::GameObject* o = scene().CreateGameObject(name);
        o->tag = tag;
        o->transform().SetPosition({at.x, at.y, 0});
        auto* c = o->AddComponent<ef::BoxCollider2D>();
        c->SetSize(size);
        c->SetTrigger(true);
        return o;
    }

    // MakeTestCharacter in the level; the character made last is the steered one (Steer).
    template <typename T>
    T* Character(ef::Vec2 at, const std::function<void(T&)>& layout = {}) {
        T* c = MakeTestCharacter<T>(scene(), at, skeleton, layout);
        // Without a level flow the fire character is the steered one.
        if (steerTheLastMade && (GameManager::Live() || !T::kTraits.isFire))
            Steer(T::kTraits.isFire);
        return c;
    }

    // The level flow steers the fire (true) or the ice character from now on; made the first
    // time, unstarted (GameFixture::UnstartedFlow).
    void Steer(bool fire) {
        if (GameManager* flow = GameManager::Live())
            flow->fire = fire;
        else
            UnstartedFlow(fire);
    }

    static constexpr float kNormalSpeed = kTestNormalSpeed;
    static constexpr float kJumpForce = kTestJumpForce;
    static constexpr float kGravityScale = kTestGravityScale;

    std::unique_ptr<ef::PhysicsSystem> physics = std::make_unique<ef::PhysicsSystem>(*rt);
    std::unique_ptr<ef::InputSystem> input = std::make_unique<ef::InputSystem>(*rt);
    std::shared_ptr<const ef::SkeletonData> skeleton;
    EventCounter events;
    // Character() makes the character it made the steered one. Off where a test builds the
    // level flow itself and never steers with input (the elements' tests).
    bool steerTheLastMade = true;

  private:
    int jumpSource_ = 0;
};

}  // namespace ef::game::test
