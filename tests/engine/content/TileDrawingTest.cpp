// Tile layers and tile objects on screen: drawn with their tileset art where the map puts them
// (y flipped), in software, read back pixel by pixel.
#include <gtest/gtest.h>

#include <memory>

#include "LevelFixture.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Image.hpp"
#include "engine/render/RenderSystem.hpp"

namespace ef::test {
namespace {

bool Near(Rgba8 a, Rgba8 b) {
    return std::abs(a.r - b.r) <= 8 && std::abs(a.g - b.g) <= 8 && std::abs(a.b - b.b) <= 8;
}

TEST_F(LevelFixture, TilesDrawWhereTheMapPutsThem) {
    auto render = RenderSystem::CreateHeadless(640, 360, true);
    ASSERT_TRUE(render) << render.error();
    runtime.AddSystem(render->get(), RenderSystem::kSystemOrder);
    Status s = Load(kFixtures / "references.tmj");
    ASSERT_TRUE(s) << s.error();
    // The 4 x 3 map fills the view: 90 pixels per unit, centred.
    GameObject* cam = scene().CreateGameObject("Main Camera");
    cam->tag = "MainCamera";
    cam->transform().SetPosition({2, 1.5f, 0});
    auto* camera = cam->AddComponent<Camera>();
    camera->orthographicSize = 2;
    camera->backgroundColor = Color::Black();
    // Keep the crate where the map put it.
    scene()
        .Find("Level/Objects/Crate")
        ->GetComponent<Rigidbody2D>()
        ->SetBodyType(RigidbodyType2D::Static);

    runtime.RunFrames(1);
    Image img;
    ASSERT_TRUE((*render)->ReadPixels(img));
    auto at = [&](Vec2 world) {
        const Vec2 p = camera->WorldToScreenPoint(world);
        return img.At(int(p.x), int(p.y));
    };
    const Rgba8 red{255, 0, 0, 255}, blue{0, 0, 255, 255}, black{0, 0, 0, 255};
    EXPECT_TRUE(Near(at({0.5f, 0.5f}), red)) << "bottom row of the map is the ground row";
    EXPECT_TRUE(Near(at({3.5f, 0.5f}), red));
    EXPECT_TRUE(Near(at({0.5f, 1.5f}), blue)) << "the crate tile object, resting on the ground row";
    EXPECT_TRUE(Near(at({2.5f, 1.5f}), black));
    EXPECT_TRUE(Near(at({2.5f, 2.5f}), black));
    runtime.RemoveSystem(render->get());
}

}  // namespace
}  // namespace ef::test
