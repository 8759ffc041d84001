// The pick-ups, pools and the four backgrounds drawn headlessly in software: each liquid shows
// its colour, the coin its gold, each background its theme's mood. The frames are written to
// the build tree (pickups_and_pools.png, backgrounds.png) for a look by eye.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/render/Camera.hpp"
#include "engine/render/Image.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/core/pool/PoolingManager.hpp"
#include "game/elements/HintOfItem.hpp"
#include "game/elements/LetterInGameController.hpp"
#include "game/elements/SkinInGame.hpp"
#include "tests/game/elements/PickupFixture.hpp"

namespace ef::game::test {
namespace {

// The size has the same 16:9 shape as the view, and 720 pixels over 7.2 units give 100 pixels per
// world unit.
constexpr int kWidth = 1280, kHeight = 720;
constexpr float kViewHalfHeight = 3.6f;  // world units: 7.2 x 12.8 in view

class PickupArtTest : public PickupFixture {
  protected:
    PickupArtTest() {
        auto made = ef::RenderSystem::CreateHeadless(kWidth, kHeight, true);
        EXPECT_TRUE(made) << made.error();
        render = std::move(*made);
        // The runtime gets a plain pointer while the fixture keeps ownership, so the system has to
        // be taken out again before it is destroyed.
        rt->AddSystem(render.get(), ef::RenderSystem::kSystemOrder);
        ef::GameObject* cam = scene().CreateGameObject("Camera");
        cam->tag = "MainCamera";
        cam->transform().SetPosition({0, 0, -10});
        cam->AddComponent<ef::Camera>()->orthographicSize = kViewHalfHeight;
    }
    // This body runs before the members are destroyed, so the runtime has let go of the renderer
    // by the time the unique_ptr frees it.
    ~PickupArtTest() override { rt->RemoveSystem(render.get()); }

    // A theme's background filling a `height`-unit tall 16:9 rectangle centred at `at`.
    void Background(int theme, ef::Vec2 at, float height) {
        ef::GameObject* o = scene().CreateGameObject("Background");
        o->transform().SetPosition({at.x, at.y, 0});
        auto* sr = o->AddComponent<ef::SpriteRenderer>();
        sr->spriteName = "art/backgrounds/theme" + std::to_string(theme);
        sr->sortingLayerName = "Default";
        sr->sortingOrder = -100;
        // The art is 10.8 units tall unscaled. A height of 7.2 gives a scale of 2/3 and a width of
        // 12.8, which fills the view exactly.
        const float scale = height / 10.8f;  // the art is 1920 x 1080 px at 100 px per unit
        o->transform().SetLocalScale({scale, scale, 1});
    }
    // The screenshot is requested before the step because that step draws the frame which serves
    // it. The pixels are read back afterwards, so the file and the returned image show the same
    // scene.
    ef::Image Shot(const std::string& file) {
        const std::filesystem::path out = std::filesystem::path(EF_PICKUP_ART_OUT) / file;
        render->RequestScreenshot(out.string());
        Steps(1);
        ef::Image image;
        EXPECT_TRUE(render->ReadPixels(image));
        EXPECT_TRUE(std::filesystem::exists(out));
        return image;
    }
    // Maps a world point to a pixel of four bytes, stored row by row. The view's centre falls on
    // pixel (640, 360), at byte (360 * 1280 + 640) * 4 = 1845760. The point must lie in view,
    // within 6.4 units of the centre across and 3.6 up or down.
    static ef::Rgba8 At(const ef::Image& image, ef::Vec2 world) {
        const ef::Vec2 s = ef::Camera::main()->WorldToScreenPoint(world);
        const int x = static_cast<int>(s.x), y = static_cast<int>(s.y);
        const size_t i = (static_cast<size_t>(y) * image.width + x) * 4;
        return {image.pixels[i], image.pixels[i + 1], image.pixels[i + 2], image.pixels[i + 3]};
    }

    std::unique_ptr<ef::RenderSystem> render;
};

std::string Rgb(ef::Rgba8 p) {
    return std::to_string(p.r) + "," + std::to_string(p.g) + "," + std::to_string(p.b);
}

TEST_F(PickupArtTest, PickupsAndPoolsShowTheirColours) {
    Background(1, {0, 0}, 2 * kViewHalfHeight);
    auto* pool = scene().CreateGameObject("Pool")->AddComponent<PoolingManager>();
    // The letter placed below is set to 'A', so the table needs just this one entry, which borrows
    // the coin's art.
    pool->alphabetSprite = {{u'A', "art/elements/items/coin", ""}};
    const float itemsY = 1.6f;
    Place("Coin", {-5.4f, itemsY});
    Place("Coin", {-4.9f, itemsY + 0.3f});
    Place("Heart", {-3.9f, itemsY});
    Place("HeartAds", {-2.6f, itemsY});
    Place("Magnet", {-1.3f, itemsY});
    Place("MagnetAds", {0, itemsY});
    Place("SkinTry", {1.6f, itemsY},
          [](ef::GameObject& o) { o.GetComponent<SkinInGame>()->skinIndex = 12; });
    ef::GameObject* letter = Place("Letter", {3.2f, itemsY});
    letter->GetComponent<LetterInGameController>()->SetLetter({0, u'A'});
    ef::GameObject* hint = Place("Hint", {4.6f, -0.3f});
    Place("Box", {5.6f, -0.2f});
    Place("Checkpoint", {-5.8f, -0.7f});
    Place("CheckpointFire", {-5.2f, -0.7f});
    Place("CheckpointWater", {-4.6f, -0.7f});
    Place("Water", {-2.6f, -1.6f});
    Place("Fire", {0, -1.6f});
    Place("Poison", {2.6f, -1.6f});
    Steps(20);
    // No character is in the scene to reach the hint, so its child is switched on by hand and
    // drawn by the steps that follow.
    hint->GetComponent<HintOfItem>()->hint->SetActive(true);
    Steps(1);
    const ef::Image image = Shot("pickups_and_pools.png");
    ASSERT_EQ(image.width, kWidth);

    // The samples are taken inside each pool, a little off its centre, and the checks compare
    // channels with each other instead of with an exact colour. This leaves room for shading:
    // water of 40,120,200 passes because 200 is more than 40 + 80.
    const ef::Rgba8 water = At(image, {-2.6f, -1.7f});
    const ef::Rgba8 fire = At(image, {0, -1.7f});
    const ef::Rgba8 poison = At(image, {2.6f, -1.42f});  // the toxic green near the top
    EXPECT_TRUE(water.b > water.r + 80) << Rgb(water);
    EXPECT_TRUE(fire.r > fire.b + 100 && fire.r > 180) << Rgb(fire);
    EXPECT_TRUE(poison.g > poison.r && poison.g > 60) << Rgb(poison);
    const ef::Rgba8 heart = At(image, {-3.9f, itemsY + 0.05f});
    EXPECT_TRUE(heart.r > heart.g + 80) << Rgb(heart);
}

TEST_F(PickupArtTest, FourBackgroundsEachHaveTheirMood) {
    // A 2 x 2 contact sheet of the themes.
    const float h = kViewHalfHeight, w = h * 16 / 9;
    // Each panel is 6.4 by 3.6 units, so the four fill the view. They run left to right and then
    // down, which makes theme 1 the top left and theme 4 the bottom right.
    const ef::Vec2 centres[4] = {
        {-w / 2, h / 2}, {w / 2, h / 2}, {-w / 2, -h / 2}, {w / 2, -h / 2}};
    for (int t = 0; t < 4; ++t) Background(t + 1, centres[t], h);
    Steps(1);
    const ef::Image image = Shot("backgrounds.png");
    // Sky high up in each: forest blue, frozen night-blue, desert warm, cave dark.
    const ef::Rgba8 forest = At(image, centres[0] + ef::Vec2{-1.5f, 1.4f});
    // Offsets are taken from the panel's own centre and stay within 3.2 across and 1.8 up, so a
    // sample cannot land in a neighbour.
    const ef::Rgba8 frozen = At(image, centres[1] + ef::Vec2{0, 1.5f});
    const ef::Rgba8 desert = At(image, centres[2] + ef::Vec2{2.5f, 1.5f});
    const ef::Rgba8 cave = At(image, centres[3] + ef::Vec2{0.3f, 0});
    EXPECT_TRUE(forest.b > forest.r + 40) << Rgb(forest);
    // The limit on red separates a dark blue from a pale one, which could also have 40 more blue
    // than red.
    EXPECT_TRUE(frozen.b > frozen.r + 40 && frozen.r < 120) << Rgb(frozen);
    EXPECT_TRUE(desert.r > desert.b + 60) << Rgb(desert);
    // A sum under 300 means the channels average less than 100 of 255, whatever the hue.
    EXPECT_TRUE(cave.r + cave.g + cave.b < 300) << Rgb(cave);
}

}  // namespace
}  // namespace ef::game::test
