/*
 * Renders small scenes off screen and compares pixels with values worked out by hand, covering
 * placement, tint, flips, texture scrolling and tiling. The fixture tests place sprites, draw a
 * frame and sample it; scrolling is set on a material, either through the sprite's renderer or on
 * one shared by name. The screenshot tests ask for a PNG of a numbered frame: one builds the same
 * scene twice and compares the files, the other asks for a frame that is already past.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.hpp"
#include "engine/render/LineRenderer.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/SdlImageCodec.hpp"
#include "engine/render/SpriteLibrary.hpp"
#include "tests/engine/render/RenderFixture.hpp"
#include "tests/engine/render/TempDir.hpp"

namespace ef::test {
namespace {

constexpr Rgba8 kRed{255, 0, 0, 255};

TEST_F(RenderFixture, render_RedSvgSpriteLandsWhereTheCameraPutsIt) {
    SpritePtr red = SpriteLibrary::Load("art/engine/test/red_square");
    ASSERT_FALSE(red->placeholder);
    // 100 source pixels at 100 per unit: one unit, rasterised for 36 screen pixels per unit.
    EXPECT_EQ(red->worldSize(), Vec2(1, 1));
    EXPECT_EQ(red->textureRect.width, 36);
    // The view's centre is pixel (320, 180) at 36 pixels per unit, with y upwards in the world and
    // downwards in the image: 320 + 2 x 36 = 392 and 180 - 1 x 36 = 144.
    AddSprite("Red", red, {2, 1});
    const Image img = Frame();
    // Centre at pixel (392, 144); the square covers 374..410 x 126..162.
    EXPECT_EQ(img.At(392, 144), kRed);
    EXPECT_EQ(img.At(375, 127), kRed);
    EXPECT_EQ(img.At(409, 161), kRed);
    EXPECT_EQ(img.At(372, 144), kBackground);
    EXPECT_EQ(img.At(412, 144), kBackground);
    EXPECT_EQ(img.At(392, 124), kBackground);
    EXPECT_EQ(img.At(320, 180), kBackground);
}

TEST_F(RenderFixture, render_ColourAlphaAndFlipsTintTheSprite) {
    Image halves(10, 10, {255, 255, 255, 255});
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 5; ++x) halves.Set(x, y, {0, 0, 0, 255});  // left half black
    SpriteRenderer* sr = AddSprite("Halves", Sprite::FromImage(halves, 5), {0, 0});  // 2 x 2 units
    sr->color = {1, 0, 0, 0.5f};
    Image img = Frame();
    // White times red at half alpha over the background.
    const Rgba8 right = At(img, *camera, {0.5f, 0});
    // Half of 255 plus the background's halved red of 10 gives about 138; green and blue are zero
    // in the tint, so just the halved background's 15 and 20 remain.
    EXPECT_TRUE(Near(right, {138, 15, 20, 255}, 2)) << right;
    EXPECT_TRUE(Near(At(img, *camera, {-0.5f, 0}), {10, 15, 20, 255}, 2));
    sr->color = Color::White();
    sr->flipX = true;
    img = Frame();
    EXPECT_EQ(At(img, *camera, {-0.5f, 0}), (Rgba8{255, 255, 255, 255}));
    EXPECT_EQ(At(img, *camera, {0.5f, 0}), (Rgba8{0, 0, 0, 255}));
}

TEST_F(RenderFixture, render_TextureOffsetScrollsWithWrap) {
    Image halves(10, 10, {0, 0, 255, 255});
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 5; ++x) halves.Set(x, y, kRed);  // left red, right blue
    SpriteRenderer* sr =
        AddSprite("Water", Sprite::FromImage(halves, 2.5f), {0, 0});  // 4 x 4 units
    // The offset is added to the place read in the image. At x -0.5 the sprite is 0.375 across,
    // reads 0.625 and gets blue; at x 1.5 it is 0.875 across, reads 1.125, wraps to 0.125 and gets
    // red.
    sr->material().SetTextureOffset("_MainTex", {0.25f, 0});
    const Image img = Frame();
    // The image moved a quarter to the left: red, blue, blue, red (wrapped in) across x.
    EXPECT_EQ(At(img, *camera, {-1.5f, 0}), kRed);
    EXPECT_EQ(At(img, *camera, {-0.5f, 0}), (Rgba8{0, 0, 255, 255}));
    EXPECT_EQ(At(img, *camera, {0.5f, 0}), (Rgba8{0, 0, 255, 255}));
    EXPECT_EQ(At(img, *camera, {1.5f, 0}), kRed);
    EXPECT_EQ(sr->material().GetTextureOffset("_MainTex"), Vec2(0.25f, 0));
}

TEST_F(RenderFixture, render_TiledSpritesScrollTheirTilingAndSharedMaterialsScrollEveryUser) {
    Image halves(10, 10, {0, 0, 255, 255});
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 5; ++x) halves.Set(x, y, kRed);  // left red, right blue
    const Rgba8 blue{0, 0, 255, 255};
    SpritePtr tile = Sprite::FromImage(halves, 5);  // 2 x 2 units
    SpriteRenderer* a = AddSprite("ChainA", tile, {0, 2});
    SpriteRenderer* b = AddSprite("ChainB", tile, {0, -2});
    for (SpriteRenderer* sr : {a, b}) {
        sr->drawMode = SpriteDrawMode::Tiled;
        sr->size = {4, 2};  // two tiles across, set at run time
        // Both renderers name the same material, so one offset set on it below moves the two
        // together.
        sr->sharedMaterial = "test/chain";
    }
    Image img = Frame();
    EXPECT_EQ(At(img, *camera, {-1.5f, 2}), kRed);
    EXPECT_EQ(At(img, *camera, {-0.5f, 2}), blue);
    Material::Shared("test/chain").SetTextureOffset("_MainTex", {0.5f, 0});
    img = Frame();
    // Half a tile further on: each tile now starts blue, on both users of the material.
    for (float y : {2.0f, -2.0f}) {
        EXPECT_EQ(At(img, *camera, {-1.5f, y}), blue);
        EXPECT_EQ(At(img, *camera, {-0.5f, y}), kRed);
        EXPECT_EQ(At(img, *camera, {0.5f, y}), blue);
        EXPECT_EQ(At(img, *camera, {1.5f, y}), kRed);
    }
    EXPECT_EQ(&a->material(), &b->material());
    // Shared materials are reached by name from anywhere, so an offset left here could show in
    // another test.
    Material::ResetShared();
    EXPECT_EQ(a->material().mainTextureOffset(), Vec2{});
}

// Builds the same small scene in a fresh runtime and returns the PNG bytes of frame 6.
std::string ShootScene(const std::filesystem::path& file) {
    Runtime rt;
    rt.scenes().Register(0, "Shot", [](Scene& s) {
        GameObject* cam = s.CreateGameObject("Camera");
        cam->AddComponent<Camera>();
        for (int i = 0; i < 6; ++i) {
            GameObject* go = s.CreateGameObject("Crate");
            go->transform().SetPosition({float(i) - 3, -2, 0});
            go->transform().SetLocalRotation(float(i) * 15);
            go->AddComponent<SpriteRenderer>()->spriteName = "art/engine/examples/crate";
        }
        GameObject* line = s.CreateGameObject("Rope");
        auto* lr = line->AddComponent<LineRenderer>();
        lr->positions = {{-4, 3, 0}, {0, 1, 0}, {4, 3, 0}};
        lr->SetWidth(0.2f);
        lr->startColor = {1, 1, 0, 1};
        GameObject* sparks = s.CreateGameObject("Sparks");
        auto* ps = sparks->AddComponent<ParticleSystem>();
        ps->bursts = {{0, 40}};
        ps->coneAngle = 60;
        return Status{};
    });
    EXPECT_TRUE(rt.scenes().LoadSceneImmediate(0).ok());
    auto render = RenderSystem::CreateHeadless(320, 180, false);
    rt.AddSystem(render->get(), RenderSystem::kSystemOrder);
    (*render)->AddOverlayPass([](DrawList& dl) {
        dl.DrawRect({10, 10, 60, 20}, {0, 0.5f, 0, 1});
        dl.DrawText("Ember 关卡", 16, Color::White(), {10, 40, 200, 30});
    });
    (*render)->RequestScreenshot(file.string(), 6);  // switches the null backend to software
    // Eight frames run past the sixth, so the shot is due before the file is read.
    rt.RunFrames(8);
    // The runtime was given a plain pointer, and render is declared after rt and so is destroyed
    // first; without this the runtime would be left pointing at a system that is gone.
    rt.RemoveSystem(render->get());
    return ReadBytes(file);
}

TEST(render_Screenshot, SameSceneGivesTheSameBytes) {
    TempDir dir("shot");
    const std::string a = ShootScene(dir.path / "a.png");
    const std::string b = ShootScene(dir.path / "b.png");
    // Two runs that both wrote nothing would compare equal; the size check rules that out.
    ASSERT_GT(a.size(), 100u);
    EXPECT_EQ(a, b);
    auto decoded = SdlImageCodec::DecodeRaster(a);
    ASSERT_TRUE(decoded.ok()) << decoded.error();
    EXPECT_EQ(decoded->width, 320);
    EXPECT_EQ(decoded->height, 180);
    // The rectangle spans x 10 to 70 and y 10 to 30, so this is its middle; green 0.5 x 255 is
    // 127.5, rounded to 128.
    EXPECT_EQ(decoded->At(40, 20), (Rgba8{0, 128, 0, 255}));  // the overlay's rectangle
}

TEST_F(RenderFixture, render_ScreenshotOfAPastFrameIsRefused) {
    TempDir dir("late");
    rt.RunFrames(3);
    log::LogCapture capture;
    // Three frames have been drawn when frame 2 is asked for. The warning names frame 4, so the
    // refusal comes with the next frame and not with the request.
    render->RequestScreenshot((dir.path / "late.png").string(), 2);
    rt.RunFrames(1);
    EXPECT_TRUE(
        capture.Contains(log::Level::Warning, "of frame 2 not taken: frame 4 was already drawn"));
    EXPECT_FALSE(std::filesystem::exists(dir.path / "late.png"));
}

}  // namespace
}  // namespace ef::test
