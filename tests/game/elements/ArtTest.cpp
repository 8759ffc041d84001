// The door and cage art drawn headlessly: each theme's fire door shows a red leaf, its ice door
// a blue one, the cage its bars. The frame is written to the build tree for a look by eye.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/platform/Paths.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Image.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/scene/SceneFile.hpp"
#include "engine/skeleton/SkeletonSystem.hpp"
#include "game/elements/DoorController.hpp"
#include "tests/game/elements/ElementFixture.hpp"

namespace ef::game::test {
namespace {

constexpr int kWidth = 960, kHeight = 400;
constexpr float kViewHalfHeight = 3.0f;  // world units

class ArtTest : public ElementFixture {
  protected:
    ArtTest() { ef::RegisterSkeletonComponents(); }

    ef::GameObject* Place(const std::string& prefab, float x) {
        ef::SceneFileOptions options;
        options.prefabRoot = ef::paths::Content("prefabs");
        auto made = ef::InstantiatePrefab("elements/" + prefab, scene(), options);
        EXPECT_TRUE(made) << made.error();
        if (!made) return nullptr;
        (*made)->transform().SetPosition({x, -2, 0});
        return *made;
    }
    // The pixel at a world point of the last frame.
    static ef::Rgba8 At(const ef::Image& image, ef::Vec2 world) {
        const ef::Vec2 s = ef::Camera::main()->WorldToScreenPoint(world);
        const int x = static_cast<int>(s.x), y = static_cast<int>(s.y);
        const size_t i = (static_cast<size_t>(y) * image.width + x) * 4;
        return {image.pixels[i], image.pixels[i + 1], image.pixels[i + 2], image.pixels[i + 3]};
    }
};

TEST_F(ArtTest, EachThemesDoorsShowTheirCharactersColour) {
    auto render = ef::RenderSystem::CreateHeadless(kWidth, kHeight, true);
    ASSERT_TRUE(render) << render.error();
    rt->AddSystem(render->get(), ef::RenderSystem::kSystemOrder);
    ef::GameObject* cam = scene().CreateGameObject("Camera");
    cam->tag = "MainCamera";
    cam->transform().SetPosition({0, 0, -10});
    cam->AddComponent<ef::Camera>()->orthographicSize = kViewHalfHeight;

    std::vector<std::pair<float, bool>> leaves;  // x, fire
    float x = -6.5f;
    for (LevelTheme theme :
         {LevelTheme::Theme1, LevelTheme::Theme2, LevelTheme::Theme3, LevelTheme::Theme4}) {
        for (const char* prefab : {"FireCharacterDoor", "IceCharacterDoor"}) {
            ef::GameObject* door = Place(prefab, x);
            ASSERT_TRUE(door);
            door->GetComponent<DoorController>()->SetSpriteForPartDoor(theme);
            leaves.emplace_back(x, std::string(prefab) == "FireCharacterDoor");
            x += 1.45f;
        }
    }
    Place("Cage", 5.7f);
    Steps(2);
    const std::filesystem::path out =
        std::filesystem::path(EF_ELEMENT_ART_OUT) / "doors_and_cage.png";
    (*render)->RequestScreenshot(out.string());
    Steps(1);
    ef::Image image;
    ASSERT_TRUE((*render)->ReadPixels(image));
    ASSERT_EQ(image.width, kWidth);
    for (const auto& [leafX, isFire] : leaves) {
        SCOPED_TRACE(leafX);
        // Beside the motif, on the leaf's lower panel.
        const ef::Rgba8 p = At(image, {leafX - 0.25f, -2 + 0.35f});
        if (isFire)
            EXPECT_TRUE(p.r > p.b + 60) << int(p.r) << "," << int(p.g) << "," << int(p.b);
        else
            EXPECT_TRUE(p.b > p.r + 60) << int(p.r) << "," << int(p.g) << "," << int(p.b);
    }
    rt->RemoveSystem(render->get());
    EXPECT_TRUE(std::filesystem::exists(out));
}

}  // namespace
}  // namespace ef::game::test
