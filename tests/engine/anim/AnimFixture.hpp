#pragma once
// Shared by the animation tests: a scene with "Door" > "Mask" > "Left", a stand-in for a
// renderer whose properties are reached only through the registry, and an event recorder.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/AnimatedProperty.hpp"
#include "engine/anim/AnimationSystem.hpp"
#include "engine/anim/IAnimationEventReceiver.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/time/Time.hpp"

namespace ef::test {

struct FakeSprite : Component {
    EF_COMPONENT(FakeSprite)
    Color color = Color::White();
    std::string sprite;
};

// Records "name@frame" for every event it hears.
struct Listener : Component, IAnimationEventReceiver {
    EF_COMPONENT(Listener)
    std::vector<std::string> heard;
    void OnAnimationEvent(std::string_view name) override {
        heard.push_back(std::string(name) + "@" + std::to_string(Time::FrameCount()));
    }
};

struct AnimFixture : ::testing::Test {
    Runtime rt;  // 1/60 s frames
    AnimationSystem animation;
    GameObject* door = nullptr;
    GameObject* mask = nullptr;
    GameObject* left = nullptr;

    void SetUp() override {
        AnimatedProperty::RegisterColor(
            "FakeSprite.color",
            [](Component& c, Color v) { static_cast<FakeSprite&>(c).color = v; },
            [](const Component& c) { return static_cast<const FakeSprite&>(c).color; });
        AnimatedProperty::RegisterText("FakeSprite.sprite", [](Component& c, std::string_view v) {
            static_cast<FakeSprite&>(c).sprite = std::string(v);
        });
        rt.AddSystem(&animation, AnimationSystem::kOrder);
        rt.scenes().Register(0, "T", [](Scene&) { return Status{}; });
        ASSERT_TRUE(rt.scenes().LoadSceneImmediate(0).ok());
        Scene& s = *rt.scenes().activeScene();
        door = s.CreateGameObject("Door");
        mask = s.CreateGameObject("Mask", &door->transform());
        left = s.CreateGameObject("Left", &mask->transform());
    }
    void TearDown() override {
        AnimatedProperty::Unregister("FakeSprite.color");
        AnimatedProperty::Unregister("FakeSprite.sprite");
    }
};

}  // namespace ef::test
