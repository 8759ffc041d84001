#pragma once
// The hazards' headless level: the elements' level (ElementFixture) with builders that place
// the shipped prefabs, build the hazards' fixture map, and run one set-up at two frame rates.
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/content/LevelBuilder.hpp"
#include "engine/platform/Paths.hpp"
#include "engine/scene/SceneFile.hpp"
#include "tests/game/elements/ElementFixture.hpp"

namespace ef::game::test {

class HazardFixture : public ElementFixture {
  protected:
    // The prefab, moved to `at` once it is made.
    ef::GameObject* Place(const std::string& prefab, ef::Vec2 at = {}) {
        ef::SceneFileOptions options;
        options.prefabRoot = ef::paths::Content("prefabs");
        auto made = ef::InstantiatePrefab("elements/" + prefab, scene(), options);
        EXPECT_TRUE(made) << made.error();
        if (!made) return nullptr;
        (*made)->transform().SetPosition({at.x, at.y, 0});
        return *made;
    }
    ef::GameObject* Anchor(const char* name, ef::Vec2 at, ef::GameObject* parent = nullptr) {
        ef::GameObject* a = scene().CreateGameObject(name, parent ? &parent->transform() : nullptr);
        a->transform().SetPosition({at.x, at.y, 0});
        return a;
    }
    // Builds `map` as level scene `index`; the load's status.
    ef::Status LoadMap(const std::filesystem::path& map, int index = 41) {
        ef::LevelBuildOptions options;
        options.prefabRoot = ef::paths::Content("prefabs");
        options.prefabFolders = {"elements", "", "engine"};
        rt->scenes().Register(index, "Hazards", ef::LevelSceneBuilder(map, options));
        return rt->scenes().LoadSceneImmediate(index);
    }
    static std::filesystem::path Fixture() { return EF_ELEMENT_FIXTURES "/hazards.tmj"; }

    // A fresh scene to run the same set-up at another frame rate.
    void FreshScene() {
        rt->scenes().UnloadAll();
        ASSERT_TRUE(rt->scenes().LoadSceneImmediate(0).ok());
    }
    void RunSeconds(double fps, double seconds) {
        for (int i = 0; i < static_cast<int>(fps * seconds + 0.5); ++i) rt->Frame(1.0 / fps);
    }
    // What `make` returns after `seconds` at 30 and at 60 frames per second.
    template <typename F>
    std::pair<ef::Vec3, ef::Vec3> At30And60(double seconds, F make) {
        std::vector<ef::Vec3> out;
        for (double fps : {30.0, 60.0}) {
            FreshScene();
            ef::Transform* t = make();
            RunSeconds(fps, seconds);
            out.push_back(t->position());
        }
        return {out[0], out[1]};
    }
    static void ExpectSame(const std::pair<ef::Vec3, ef::Vec3>& p) {
        EXPECT_NEAR(p.first.x, p.second.x, 1e-3f);
        EXPECT_NEAR(p.first.y, p.second.y, 1e-3f);
    }
};

}  // namespace ef::game::test
