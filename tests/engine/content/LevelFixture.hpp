/*
 * Gives the content tests a loaded level and a text form of it. SetUp fills the registry and the
 * options, Load registers a scene builder made from them and loads that scene at once, and after
 * that scene() and Find() have something to work on. Describe walks the object tree from the
 * roots. For each component it runs a FieldDump through VisitFields and appends what Shape reads
 * from the live collider or tile renderer, with floats rounded by Num so that tiny differences do
 * not show.
 */
#pragma once
// A runtime with physics and a registry holding the content module's classes plus a test
// switch, and a level loaded through the scene manager like the game loads one. Describe()
// writes a scene as text (objects, transforms, every layout field, collider shapes, tile
// quads) so two builds can be compared whole.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "engine/content/ContentComponents.hpp"
#include "engine/content/LevelBuilder.hpp"
#include "engine/content/TileLayerRenderer.hpp"
#include "engine/content/TriggerZone.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/EdgeCollider2D.hpp"
#include "engine/physics/PhysicsSystem.hpp"
#include "engine/physics/PolygonCollider2D.hpp"
#include "engine/render/RenderComponents.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/scene/Fields.hpp"
#include "engine/scene/GameObject.hpp"

namespace ef::test {

inline const std::filesystem::path kFixtures = EF_CONTENT_FIXTURES;
inline const std::filesystem::path kLevels = std::filesystem::path(EF_CONTENT_SOURCE) / "levels";

// A switch of the kind the game places: it names the rope it pulls and two anchors.
class SwitchButton : public Component {
    EF_COMPONENT(SwitchButton)
  public:
    // A component here and whole objects in the two anchors: the two kinds of target that
    // FieldDump::Reference tells apart.
    Ref<TriggerZone> Rope;
    Ref<GameObject> pos1, pos2;
    float speed = 1;
    void VisitFields(FieldVisitor& v) override {
        // The field names in these strings are what a visitor sees, so changing one changes the
        // dump even if the member keeps its name.
        v.Field("Rope", Rope);
        v.Field("pos1", pos1);
        v.Field("pos2", pos2);
        v.Field("speed", speed);
    }
};

class LevelFixture : public ::testing::Test {
  protected:
    Runtime runtime;
    // Constructed from runtime, so it must stay declared after it. Members are destroyed in
    // reverse order, so physics goes before the runtime it was built on.
    PhysicsSystem physics{runtime};
    ComponentRegistry registry;
    LevelBuildOptions options;

    void SetUp() override {
        RegisterContentComponents(registry);
        RegisterRenderComponents(registry);
        registry.Register<SwitchButton>();
        // The options hold the address of the member above, so they must not be used after the
        // fixture is gone.
        options.registry = &registry;
        options.prefabRoot = kFixtures / "prefabs";
    }

    Status Load(const std::filesystem::path& map) {
        // Tests that change options must do so before calling Load, since the builder is made
        // here.
        runtime.scenes().Register(0, "Level", LevelSceneBuilder(map, options));
        return runtime.scenes().LoadSceneImmediate(0);
    }
    // Needs a successful load first: the active scene is dereferenced without a test for null.
    Scene& scene() { return *runtime.scenes().activeScene(); }
    GameObject* Find(const std::string& path) { return scene().Find(path); }
};

// Rounds to three decimals, so 1.23456 becomes 1.235. A small negative such as -0.0004 rounds to
// -0, which would print as "-0" and differ from "0". It compares equal to 0, so the last line
// swaps in a plain 0.
inline std::string Num(float v) {
    const float r = std::round(v * 1000) / 1000;
    return fmt::format("{}", r == 0 ? 0.0f : r);
}
inline std::string Num(Vec2 v) {
    return "(" + Num(v.x) + ", " + Num(v.y) + ")";
}

// Every layout field as name=value; references by the name of what they point at.
class FieldDump final : public FieldVisitor {
  public:
    // Grows with every visited field and is not cleared, so use a new FieldDump for each
    // component.
    std::string out;
    void Field(std::string_view n, bool& v) override { Put(n, v ? "true" : "false"); }
    void Field(std::string_view n, int& v) override { Put(n, std::to_string(v)); }
    void Field(std::string_view n, float& v) override { Put(n, Num(v)); }
    void Field(std::string_view n, std::string& v) override { Put(n, "\"" + v + "\""); }
    void Field(std::string_view n, Vec2& v) override { Put(n, Num(v)); }
    // Written as "(x, y),z", with the flat part in the same form as a Vec2.
    void Field(std::string_view n, Vec3& v) override { Put(n, Num(v.xy()) + "," + Num(v.z)); }
    void Field(std::string_view n, Color& v) override {
        Put(n, Num(v.r) + "," + Num(v.g) + "," + Num(v.b) + "," + Num(v.a));
    }
    // Reads the reference and leaves it unchanged, so the type test and the type name are ignored.
    // A null object fails both casts and stays "null". Components are named by type and owner,
    // because one object can carry several.
    void Reference(std::string_view n, RefBase& ref, bool (*)(Object*), const char*) override {
        Object* o = ref.GetObject();
        std::string target = "null";
        if (auto* go = dynamic_cast<GameObject*>(o)) target = "object " + go->name;
        if (auto* c = dynamic_cast<Component*>(o))
            target = std::string(c->TypeName()) + " of " + c->gameObject().name;
        Put(n, target);
    }
    // The unnamed callback is not called, so the list keeps its size. Elements are visited with
    // this same dump, which puts their text between the brackets, nested records and lists
    // included.
    void List(std::string_view n, size_t size, const std::function<void(size_t)>&,
              const std::function<void(FieldVisitor&, size_t)>& element) override {
        out += std::string(n) + "=[";
        for (size_t i = 0; i < size; ++i) element(*this, i);
        out += "] ";
    }
    void Record(std::string_view n, const std::function<void(FieldVisitor&)>& fields) override {
        out += std::string(n) + "{";
        fields(*this);
        out += "} ";
    }
    using FieldVisitor::Field;

  private:
    void Put(std::string_view n, const std::string& v) { out += std::string(n) + "=" + v + " "; }
};

// Adds what the component holds outside its visited fields. The tests are separate ifs, not a
// chain, because a box or an edge collider is a Collider2D too and needs both the shared part and
// its own. Other components give an empty string.
inline std::string Shape(Component& c) {
    std::string s;
    if (auto* col = dynamic_cast<Collider2D*>(&c))
        s += fmt::format(" trigger={} offset={} friction={}", col->isTrigger(), Num(col->offset()),
                         Num(col->friction()));
    if (auto* b = dynamic_cast<BoxCollider2D*>(&c)) s += " size=" + Num(b->size());
    if (auto* p = dynamic_cast<PolygonCollider2D*>(&c))
        for (Vec2 v : p->points()) s += " " + Num(v);
    if (auto* e = dynamic_cast<EdgeCollider2D*>(&c)) {
        s += " mode=" + std::to_string(int(e->mode()));
        for (Vec2 v : e->points()) s += " " + Num(v);
    }
    if (auto* t = dynamic_cast<TileLayerRenderer*>(&c)) {
        for (const TileArt& a : t->arts())
            s += fmt::format(" art={}[{},{},{},{}]", a.art, Num(a.region.x), Num(a.region.y),
                             Num(a.region.width), Num(a.region.height));
        // A unit quad at the origin with art 0 and no flags reads " q(0, 0)(1, 1)/0/0"; the art
        // number is the one listed by the loop above.
        for (const TileQuad& q : t->quads())
            s += fmt::format(" q{}{}/{}/{}", Num(q.min), Num(q.size), q.art, q.flags);
    }
    return s;
}

// Writes the object, its components, then its children one level deeper, two spaces per level.
// Positions are local, so moving a parent changes one line and not its whole subtree. The order of
// components and children shows in the text, so a changed order counts as a difference.
inline void Describe(GameObject& go, int depth, std::string& out) {
    out +=
        fmt::format("{}{} tag={} layer={} active={} at={} rot={}\n",
                    std::string(size_t(depth) * 2, ' '), go.name, go.tag, go.layer, go.activeSelf(),
                    Num(go.transform().localPosition().xy()), Num(go.transform().localRotation()));
    for (const auto& c : go.components()) {
        FieldDump d;
        c->VisitFields(d);
        out += fmt::format("{}  [{}] {}{}\n", std::string(size_t(depth) * 2, ' '), c->TypeName(),
                           d.out, Shape(*c));
    }
    for (Transform* child : go.transform().children())
        Describe(child->gameObject(), depth + 1, out);
}

inline std::string Describe(const Scene& s) {
    std::string out;
    for (GameObject* r : s.rootObjects()) Describe(*r, 0, out);
    return out;
}

}  // namespace ef::test
