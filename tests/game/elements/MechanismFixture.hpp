#pragma once
// The mechanisms' headless level: the elements' level (ElementFixture) on flat ground, with
// builders that place the shipped prefabs, bare anchors, gates and loose boxes.
#include <string>

#include "engine/content/DynamicBox.hpp"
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
};

}  // namespace ef::game::test
