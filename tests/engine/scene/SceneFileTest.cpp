/*
 * Loads scene JSON into a live scene and checks both the objects it yields and the message each
 * bad input gives. Probe supplies the fields to fill, the fixture registers it and points the
 * options at the prefab folder, and Load passes the text straight to the loader. The failure tests
 * also compare object counts before and after, since a load must add everything or nothing. The
 * later tests cover size limits, ranged fields and the independence of prefab copies.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/scene/Fields.hpp"
#include "engine/scene/SceneFile.hpp"

namespace ef::test {
namespace {

// Carries fields of many kinds so that one component can exercise numbers, ranges, text, vectors,
// colours, references, lists and a nested record.
struct Probe : Component {
    EF_COMPONENT(Probe)
    float speed = 0;
    int count = 0;
    // The initial value matters: a file that leaves the field out must keep 1, which a later test
    // checks.
    float reach = 1;  // 0 .. 10 m
    int lives = 1;    // 0 .. 3
    bool flag = false;
    std::string label;
    Vec2 offset;
    Color tint;
    // Written in a file as a "ref" with an id. The id may name a Probe, or an object that has one.
    Ref<Probe> other;
    Ref<GameObject> target;
    std::vector<float> weights;
    std::vector<Ref<Probe>> links;
    struct Spring {
        float force = 0;
    } spring;
    // Not passed to the visitor, so a file cannot set it; it only counts Awake calls.
    int awakes = 0;
    void Awake() override { ++awakes; }
    // The strings given here are the keys a file must use, and a key that matches none is an
    // error. A range has inclusive bounds and an optional unit that shows up in the message: 10.5
    // for reach reports "outside 0 .. 10 m".
    void VisitFields(FieldVisitor& v) override {
        v.Field("speed", speed);
        v.Field("count", count);
        v.Field("reach", reach, {0, 10, "m"});
        v.Field("lives", lives, {0, 3});
        v.Field("flag", flag);
        v.Field("label", label);
        v.Field("offset", offset);
        v.Field("tint", tint);
        v.Field("other", other);
        v.Field("target", target);
        v.Field("weights", weights);
        v.Field("links", links);
        // The nested visitor handles the record's own keys, and errors name them by path, as in
        // "spring.forse".
        v.Record("spring", [&](FieldVisitor& r) { r.Field("force", spring.force); });
    }
};

// Each test gets a new runtime, registry and empty scene. opts holds a pointer to reg, so the two
// must live equally long, as they do as members of one fixture.
struct SceneFileTest : ::testing::Test {
    Runtime rt;
    ComponentRegistry reg;
    SceneFileOptions opts;
    Scene* scene = nullptr;
    void SetUp() override {
        // The extra name is an alias: a file that says "OldProbe" still gets a Probe, which the
        // first test uses for object A.
        reg.Register<Probe>({"OldProbe"});
        opts.registry = &reg;
        opts.prefabRoot = "tests/engine/scene/fixtures/prefabs";
        rt.scenes().Register(0, "T", [](Scene&) { return Status{}; });
        ASSERT_TRUE(rt.scenes().LoadSceneImmediate(0).ok());
        scene = rt.scenes().activeScene();
    }
    // No level.json is opened. The name only labels the text, and it is what error messages begin
    // with.
    Status Load(const std::string& text) { return LoadSceneJson(text, "level.json", *scene, opts); }
};

TEST_F(SceneFileTest, LoadsObjectsFieldsReferencesAndPrefabOverrides) {
    // A refers to ids 20 and 2 before the object that defines them appears, so references can only
    // be resolved after the whole list has been read. B is inactive and must still be found by
    // them.
    Status st = Load(R"({ "objects": [
      { "id": 1, "name": "A", "tag": "Player", "layer": 10, "position": [1, 2], "rotation": 90, "scale": [2, 2],
        "components": [ { "type": "OldProbe", "id": 10, "fields": {
            "speed": 3.5, "count": 4, "flag": true, "label": "关卡", "offset": [0.5, -1], "tint": "#FF000080",
            "other": { "ref": 20 }, "target": { "ref": 2 }, "weights": [1, 2.5], "links": [ { "ref": 2 }, null ],
            "spring": { "force": 12 } } } ] },
      { "id": 2, "name": "B", "active": false, "components": [ { "type": "Probe", "id": 20 } ] },
      { "id": 3, "prefab": "Door", "position": [5, 0], "overrides": { "Probe": { "speed": 9, "target": { "ref": 1 } } },
        "childOverrides": { "Mask": { "active": false, "overrides": { "Probe": { "label": "hidden" } } } } }
    ] })");
    ASSERT_TRUE(st.ok()) << st.error();
    GameObject* a = scene->Find("A");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->tag, "Player");
    EXPECT_EQ(a->layer, 10);
    EXPECT_NEAR(a->transform().localRotation(), 90, 1e-5f);
    auto* p = a->GetComponent<Probe>();
    EXPECT_EQ(p->awakes, 1) << "a live scene runs Awake at once";
    EXPECT_FLOAT_EQ(p->speed, 3.5f);
    EXPECT_EQ(p->count, 4);
    EXPECT_TRUE(p->flag);
    EXPECT_EQ(p->label, "关卡");
    EXPECT_EQ(p->offset, Vec2(0.5f, -1));
    // The last two hex digits of the colour are alpha: 0x80 is 128, so 128 / 255.
    EXPECT_NEAR(p->tint.a, 128 / 255.0f, 1e-6f);
    EXPECT_EQ(p->other->gameObject().name, "B");
    EXPECT_EQ(p->target->name, "B");
    EXPECT_EQ(p->weights, (std::vector<float>{1, 2.5f}));
    ASSERT_EQ(p->links.size(), 2u);
    EXPECT_EQ(p->links[0]->gameObject().name, "B")
        << "an object id given to a component field takes its component";
    // A null in a list keeps its place as an empty reference, which is why the size above is 2 and
    // not 1.
    EXPECT_FALSE(p->links[1]);
    EXPECT_FLOAT_EQ(p->spring.force, 12);

    // Object 3 gives no name of its own, yet the instance is found as "Door".
    GameObject* door = scene->Find("Door");
    ASSERT_NE(door, nullptr);
    // The position comes from the scene's entry; its two numbers set x and y, and z stays 0.
    EXPECT_EQ(door->transform().position(), Vec3(5, 0, 0));
    auto* dp = door->GetComponent<Probe>();
    EXPECT_FLOAT_EQ(dp->speed, 9);
    EXPECT_EQ(dp->label, "door") << "fields that are not overridden keep the prefab's values";
    EXPECT_EQ(dp->target->name, "A") << "override references resolve in the scene's ids";
    EXPECT_EQ(dp->other->gameObject().name, "Mask")
        << "prefab references resolve in the prefab's ids";
    // Looked up through the parent's transform because the override made Mask inactive, and a
    // scene's Find skips inactive objects by default.
    Transform* mask = door->transform().Find("Mask");
    EXPECT_FALSE(mask->gameObject().activeSelf());
    EXPECT_EQ(mask->gameObject().GetComponent<Probe>()->label, "hidden");
}

TEST_F(SceneFileTest, EveryProblemIsOneMessageAndNothingIsAdded) {
    struct Case {
        const char* text;
        const char* message;
    };
    // Each message is searched for as a substring, so some entries hold only the telling part. The
    // number cases each pass a different limit: 1e308 fits a double but no float, -1e39 lies
    // beyond a float's lowest value of about -3.4e38, 9300000000000000000 exceeds even a signed
    // 64-bit integer (about 9.22e18), and the id 9000000000 fits 64 bits but not 32.
    const std::vector<Case> cases = {
        {R"({ "objects": [ { "name": "A" )", "level.json: malformed JSON"},
        {R"({ "things": [] })", "level.json: a scene file needs an \"objects\" list"},
        {R"({ "objects": [ { "id": 4, "name": "D", "components": [ { "type": "Dorr" } ] } ] })",
         "level.json: object 4 (\"D\"): unknown class \"Dorr\""},
        {R"({ "objects": [ { "id": 4, "name": "D", "components": [ { "type": "Probe", "fields": { "sped": 1 } } ] } ] })",
         "level.json: object 4 (\"D\"): Probe: unknown field \"sped\""},
        {R"({ "objects": [ { "id": 4, "name": "D", "components": [ { "type": "Probe", "fields": { "count": "three" } } ] } ] })",
         "level.json: object 4 (\"D\"): Probe: field \"count\": expected an integer, got a string"},
        {R"({ "objects": [ { "id": 4, "name": "D", "components": [ { "type": "Probe", "fields": { "reach": 10.5 } } ] } ] })",
         "level.json: object 4 (\"D\"): Probe: field \"reach\": is 10.5, outside 0 .. 10 m"},
        {R"({ "objects": [ { "id": 4, "name": "D", "components": [ { "type": "Probe", "fields": { "reach": -0.5 } } ] } ] })",
         "Probe: field \"reach\": is -0.5, outside 0 .. 10 m"},
        {R"({ "objects": [ { "id": 4, "name": "D", "components": [ { "type": "Probe", "fields": { "lives": 4 } } ] } ] })",
         "Probe: field \"lives\": is 4, outside 0 .. 3"},
        {R"({ "objects": [ { "id": 4, "name": "D", "components": [ { "type": "Probe", "fields": { "weights": [1, "x"] } } ] } ] })",
         "level.json: object 4 (\"D\"): Probe: field \"weights[1]\": expected a number, got a "
         "string"},
        {R"({ "objects": [ { "id": 4, "name": "D", "components": [ { "type": "Probe", "fields": { "spring": { "forse": 1 } } } ] } ] })",
         "level.json: object 4 (\"D\"): Probe: unknown field \"spring.forse\""},
        {R"({ "objects": [ { "id": 4, "name": "D", "components": [ { "type": "Probe", "fields": { "other": { "ref": 99 } } } ] } ] })",
         "level.json: object 4 (\"D\"): Probe: field \"other\": reference to nothing (no id 99)"},
        {R"({ "objects": [ { "id": 4, "name": "D", "components": [ { "type": "Probe", "fields": { "other": { "ref": 5 } } } ] },
                           { "id": 5, "name": "Empty" } ] })",
         "level.json: object 4 (\"D\"): Probe: field \"other\": id 5 is not (and has no component "
         "of) the field's type"},
        {R"({ "objects": [ { "id": 1, "name": "A" }, { "id": 1, "name": "B" } ] })",
         "level.json: object 1 (\"B\"): id 1 is used twice"},
        {R"({ "objects": [ { "id": 1, "prefab": "Nope" } ] })",
         "level.json: object 1: prefab \"Nope\" not found"},
        {R"({ "objects": [ { "id": 1, "prefab": "../secrets" } ] })",
         "level.json: object 1: prefab name \"../secrets\" must stay inside the prefab folder"},
        {R"({ "objects": [ { "id": 1, "prefab": "Loop" } ] })", "nests too deeply"},
        {R"({ "objects": [ { "id": 1, "prefab": "Door", "childOverrides": { "Nope": {} } } ] })",
         "level.json: object 1: child \"Nope\": the prefab has no such child"},
        {R"({ "objects": [ { "id": 1, "nmae": "A" } ] })",
         "level.json: object 1: unknown key \"nmae\""},
        // Numbers no float or int holds, and object headers no level would write.
        {R"({ "objects": [ { "id": 4, "name": "D", "components": [ { "type": "Probe", "fields": { "speed": 1e308 } } ] } ] })",
         "level.json: object 4 (\"D\"): Probe: field \"speed\": expected a number within the "
         "range of a float, got a number"},
        {R"({ "objects": [ { "id": 4, "name": "D", "components": [ { "type": "Probe", "fields": { "offset": [1, -1e39] } } ] } ] })",
         "Probe: field \"offset\""},
        {R"({ "objects": [ { "id": 4, "name": "D", "components": [ { "type": "Probe", "fields": { "count": 9300000000000000000 } } ] } ] })",
         "Probe: field \"count\": expected an integer from -2147483648 to 2147483647"},
        {R"({ "objects": [ { "id": 4, "name": "D", "position": [1e30, 0] } ] })",
         "level.json: object 4 (\"D\"): field \"position\": is 1e+30, outside -100000 .. 100000 m"},
        {R"({ "objects": [ { "id": 4, "name": "D", "rotation": 1e308 } ] })",
         "level.json: object 4 (\"D\"): field \"rotation\""},
        {R"({ "objects": [ { "id": 4, "name": "D", "scale": [1, 5000] } ] })",
         "level.json: object 4 (\"D\"): field \"scale\": is 5000, outside -1000 .. 1000"},
        {R"({ "objects": [ { "id": 4, "name": "D", "layer": 40 } ] })",
         "level.json: object 4 (\"D\"): field \"layer\": is 40, outside 0 .. 31"},
        {R"({ "objects": [ { "id": 9000000000 } ] })",
         "level.json: object: \"id\" must be an integer from -2147483648 to 2147483647"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Taken anew for each case because they all load into the same scene; an object left by
        // one failure would otherwise blur the next.
        const size_t before = scene->objectCount();
        Status st = Load(c.text);
        // An unexpected success ends the whole test here, as the next line needs an error to read.
        // A wrong message only marks its case as failed, and the loop goes on.
        ASSERT_FALSE(st.ok());
        EXPECT_NE(st.error().find(c.message), std::string::npos) << st.error();
        EXPECT_EQ(scene->objectCount(), before) << "nothing half-built";
    }
}

// A damaged file must not overflow the stack or build without end: both stop at a limit that no
// shipped file comes near, with one message.
TEST_F(SceneFileTest, DeepNestingAndEndlessObjectsStopAtTheirLimit) {
    // The brackets balance, so the text is refused for its depth and not as malformed: 20000
    // levels against a limit of 128.
    Status parserDeep =
        Load(R"({ "objects": )" + std::string(20000, '[') + std::string(20000, ']') + "}");
    ASSERT_FALSE(parserDeep.ok());
    EXPECT_NE(parserDeep.error().find("level.json: nests deeper than 128 levels"),
              std::string::npos)
        << parserDeep.error();

    std::string components = R"({ "objects": [ { "id": 1, "components": [ { "type": "Probe" })";
    // One Probe is already in the opening text, so 64 more make 65, exactly one over the limit.
    for (int i = 0; i < 64; ++i) components += R"(, { "type": "Probe" })";
    components += "] } ] }";
    Status crowded = Load(components);
    ASSERT_FALSE(crowded.ok());
    EXPECT_NE(crowded.error().find(
                  "level.json: object 1: 65 components are more than the 64 one object may have"),
              std::string::npos)
        << crowded.error();

    std::string many = R"({ "objects": [ {})";
    // The same count by one: the first empty object plus 10000 more makes 10001. Empty objects are
    // enough, since neither an id nor a name is required.
    for (int i = 0; i < 10000; ++i) many += ", {}";
    many += "] }";
    const size_t before = scene->objectCount();
    Status endless = Load(many);
    ASSERT_FALSE(endless.ok());
    EXPECT_NE(endless.error().find("more than 10000 objects in one load"), std::string::npos)
        << endless.error();
    // The limit is only passed at the last object, so this shows that the ones before it were not
    // left in the scene.
    EXPECT_EQ(scene->objectCount(), before);
}

TEST_F(SceneFileTest, RangedFieldsTakeTheirBoundsAndKeepTheirDefaultWhenUnset) {
    // Both values sit exactly on a bound, 10 at the top of 0 .. 10 and 0 at the bottom of 0 .. 3.
    // Both also differ from the default of 1, so the checks below cannot pass unless the file's
    // values were written.
    ASSERT_TRUE(
        Load(
            R"({ "objects": [ { "name": "A", "components": [ { "type": "Probe", "fields": { "reach": 10, "lives": 0 } } ] },
                                      { "name": "B", "components": [ { "type": "Probe" } ] } ] })")
            .ok());
    auto* a = scene->Find("A")->GetComponent<Probe>();
    EXPECT_FLOAT_EQ(a->reach, 10);
    EXPECT_EQ(a->lives, 0);
    // B sets no fields, so the range check leaves the member's initial value alone.
    EXPECT_FLOAT_EQ(scene->Find("B")->GetComponent<Probe>()->reach, 1);
}

TEST_F(SceneFileTest, PrefabCopiesAreIndependent) {
    // Both copies go into one scene. The ids inside a prefab count per copy, so using it twice is
    // not the "used twice" error that a level with repeated ids gets.
    auto a = InstantiatePrefab("Door", *scene, opts);
    auto b = InstantiatePrefab("Door", *scene, opts);
    ASSERT_TRUE(a.ok()) << a.error();
    ASSERT_TRUE(b.ok());
    (*a)->GetComponent<Probe>()->speed = 7;
    // 1.5 comes from the prefab, as Probe itself starts at 0, and the 7 written to the first copy
    // must not reach the second.
    EXPECT_FLOAT_EQ((*b)->GetComponent<Probe>()->speed, 1.5f);
    // The reference inside the second copy must lead to that copy's own child. Were ids shared
    // between copies, it could point into the first one and the parent would not match.
    EXPECT_EQ((*b)->GetComponent<Probe>()->other->gameObject().transform().parent(),
              &(*b)->transform());
}

}  // namespace
}  // namespace ef::test
