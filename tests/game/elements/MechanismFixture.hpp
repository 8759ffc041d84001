#pragma once
// The mechanisms' headless level: the elements' level (ElementFixture) on flat ground, with
// builders that place the shipped prefabs, bare anchors, gates and loose boxes.
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/content/DynamicBox.hpp"
#include "engine/content/LevelBuilder.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/platform/Paths.hpp"
#include "engine/scene/SceneFile.hpp"
#include "tests/game/elements/ElementFixture.hpp"

namespace ef::game::test {

class MechanismTest : public ElementFixture {
  protected:
    MechanismTest() { Ground(); }

    // The prefab placed at `at` before it wakes, as a level places it (a body made at the
    // origin and then moved would sweep through everything on its way).
    ef::GameObject* Place(const std::string& prefab, ef::Vec2 at) {
        ef::SceneFileOptions options;
        options.prefabRoot = ef::paths::Content("prefabs");
        scene().BeginBuild();
        auto made = ef::InstantiatePrefab("elements/" + prefab, scene(), options);
        if (made) (*made)->transform().SetPosition({at.x, at.y, 0});
        scene().EndBuild();
        EXPECT_TRUE(made) << made.error();
        return made ? *made : nullptr;
    }
    ef::GameObject* Anchor(const std::string& name, ef::Vec2 at) {
        ef::GameObject* o = scene().CreateGameObject(name);
        o->transform().SetPosition({at.x, at.y, 0});
        return o;
    }
    // A button prefab at x with a gate standing at (gateX, 1) that rises 2 when pressed.
    template <typename B>
    B* ButtonWithGate(const std::string& prefab, float x, float gateX) {
        ef::GameObject* o = Place(prefab, {x, 0});
        auto* b = o->GetComponent<B>();
        b->Rope = Place("Gate", {gateX, 1});
        b->pos1 = Anchor("GateDown", {gateX, 1});
        b->pos2 = Anchor("GateUp", {gateX, 3});
        return b;
    }
    // `seconds` of frames of `frameTime` each (1/30, 1/60 ...).
    void RunAt(double frameTime, double seconds) {
        for (int i = 0; i < static_cast<int>(seconds / frameTime + 0.5); ++i) rt->Frame(frameTime);
    }
    static float Y(const ef::Ref<ef::GameObject>& o) { return o->transform().position().y; }
    ef::GameObject* Crate(ef::Vec2 at) {
        ef::GameObject* o = scene().CreateGameObject("Crate");
        o->transform().SetPosition({at.x, at.y, 0});
        o->AddComponent<ef::DynamicBox>();
        return o;
    }

    // A map of the fixtures folder, to edit before BuildMap builds it.
    static nlohmann::json FixtureMap(const std::string& file) {
        std::ifstream in(std::filesystem::path(EF_ELEMENT_FIXTURES) / file);
        return nlohmann::json::parse(in);
    }
    // Builds `map` (written under `file`) with the game's prefabs as scene `index` and loads it;
    // the load's error, empty on success.
    std::string BuildMap(const nlohmann::json& map, const std::string& file, int index,
                         const std::string& name) {
        const std::filesystem::path path = std::filesystem::path(EF_ELEMENT_ART_OUT) / file;
        std::ofstream(path) << map.dump();
        ef::LevelBuildOptions options;
        options.prefabRoot = ef::paths::Content("prefabs");
        options.prefabFolders = {"elements", "", "engine"};
        rt->scenes().Register(index, name, ef::LevelSceneBuilder(path, options));
        ef::Status s = rt->scenes().LoadSceneImmediate(index);
        return s ? std::string() : s.error();
    }
    // Object `id` of the map's object layer.
    static nlohmann::json& MapObject(nlohmann::json& map, int id) {
        for (auto& o : map["layers"][1]["objects"])
            if (o["id"] == id) return o;
        throw std::runtime_error("no such object");
    }
    static void DropProperty(nlohmann::json& map, int id, const std::string& property) {
        auto& props = MapObject(map, id)["properties"];
        for (auto it = props.begin(); it != props.end(); ++it)
            if ((*it)["name"] == property) {
                props.erase(it);
                return;
            }
    }
};

}  // namespace ef::game::test
