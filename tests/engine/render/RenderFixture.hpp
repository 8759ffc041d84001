/*
 * Gives render tests a small running world: a runtime with one empty scene, a headless render
 * system and a main camera. Build has to run first, because it fills the scene and camera pointers
 * that the helpers and tests use. A pixel test then adds sprites, calls Frame to advance the game
 * and copy the picture, and looks up colours at world points with At, comparing them exactly or
 * through Near.
 */
#pragma once
// A scene with a camera and a software-drawn render system, small enough to read pixels from.
// 640 x 360 pixels, camera half height 5 units at the origin: 36 pixels per world unit, world
// (0, 0) at pixel (320, 180).
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/Camera.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/scene/GameObject.hpp"

namespace ef::test {

inline constexpr Rgba8 kBackground{20, 30, 40, 255};

inline SpritePtr SolidSprite(Rgba8 c, float worldSize = 1) {
    // 10 x 10 pixels covering worldSize units.
    return Sprite::FromImage(Image(10, 10, c), 10.0f / worldSize);
}

struct RenderFixture : ::testing::Test {
    Runtime rt;
    // The runtime is handed only a raw pointer to this, so TearDown unregisters it before the
    // members are destroyed.
    std::unique_ptr<RenderSystem> render;
    Scene* scene = nullptr;
    Camera* camera = nullptr;

    void SetUp() override { Build(true); }

    // Pass true when a test reads pixels through Frame. A failed ASSERT leaves only this function,
    // but gtest then skips the test body, so tests can use scene and camera unchecked.
    void Build(bool software) {
        rt.scenes().Register(0, "Empty", [](Scene&) { return Status{}; });
        ASSERT_TRUE(rt.scenes().LoadSceneImmediate(0).ok());
        scene = rt.scenes().activeScene();
        auto created = RenderSystem::CreateHeadless(640, 360, software);
        ASSERT_TRUE(created.ok()) << created.error();
        render = created.take();
        rt.AddSystem(render.get(), RenderSystem::kSystemOrder);
        GameObject* camObject = scene->CreateGameObject("Main Camera");
        camObject->tag = "MainCamera";
        camera = camObject->AddComponent<Camera>();
        // Camera colours run from 0 to 1; dividing the bytes by 255 lets tests compare empty
        // pixels with kBackground exactly.
        camera->backgroundColor = {kBackground.r / 255.0f, kBackground.g / 255.0f,
                                   kBackground.b / 255.0f, 1};
    }

    void TearDown() override {
        // TearDown also runs after a failed Build, when render may still be null.
        if (render) rt.RemoveSystem(render.get());
    }

    SpriteRenderer* AddSprite(const std::string& name, SpritePtr sprite, Vec2 position,
                              int order = 0, const std::string& layer = "Default") {
        GameObject* go = scene->CreateGameObject(name);
        go->transform().SetPosition({position.x, position.y, 0});
        auto* sr = go->AddComponent<SpriteRenderer>();
        sr->sprite = std::move(sprite);
        sr->sortingOrder = order;
        sr->sortingLayerName = layer;
        return sr;
    }

    // Each call moves game time on by a frame, so two calls show two different moments.
    Image Frame() {
        rt.RunFrames(1);
        Image img;
        EXPECT_TRUE(render->ReadPixels(img));
        return img;
    }

    // Pixel at a world point (the pixel whose centre is nearest).
    static Rgba8 At(const Image& img, const Camera& cam, Vec2 world) {
        const Vec2 s = cam.WorldToScreenPoint(world);
        return img.At(int(s.x), int(s.y));
    }
};

// Compares channel by channel; the tolerance absorbs rounding in blended colours.
inline bool Near(Rgba8 a, Rgba8 b, int tolerance = 2) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance && std::abs(a.a - b.a) <= tolerance;
}

}  // namespace ef::test

namespace ef {
// Lives in ef so that gtest finds it by argument-dependent lookup; the int casts print channels as
// numbers, not characters.
inline std::ostream& operator<<(std::ostream& os, const Rgba8& c) {
    return os << "rgba(" << int(c.r) << "," << int(c.g) << "," << int(c.b) << "," << int(c.a)
              << ")";
}
}  // namespace ef
