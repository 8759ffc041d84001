// Layout fields: scene files (and the level builder, through the same visitor) set the physics
// components by their field names, whether the scene is being built or already running.
#include "PhysicsFixture.hpp"

#include "engine/core/Log.hpp"
#include "engine/physics/PhysicsComponents.hpp"
#include "engine/physics/PlatformEffector2D.hpp"
#include "engine/scene/SceneFile.hpp"

namespace ef::test {
namespace {

// Loads physics components from scene JSON and checks both the values read back and how the
// colliders behave in queries and steps. The fixture owns a registry filled with the physics
// components, and the load options point at it, so each load looks up its component types there.
// One test loads the same scene by two routes and expects equal results; the other covers unknown
// fields and values out of range, and compares them with the same bad value set from code.
class physics_fields : public PhysicsFixture {
  protected:
    ComponentRegistry registry;
    SceneFileOptions options;
    void SetUp() override {
        PhysicsFixture::SetUp();
        RegisterPhysicsComponents(registry);
        // The options hold a pointer, not a copy, so the registry has to outlive every load made
        // with them. As members of one fixture they share a lifetime.
        options.registry = &registry;
    }
};

// A static ground 4 m wide, a one-way ledge, a weightless body, a loop of terrain and a trigger.
constexpr const char* kScene = R"({ "objects": [
    { "id": 1, "name": "Ground", "layer": 10, "position": [0, -0.5],
      "components": [ { "type": "BoxCollider2D", "fields": { "size": [4, 1], "friction": 0.8, "bounciness": 0.25 } } ] },
    { "id": 2, "name": "Ledge", "position": [0, 3],
      "components": [ { "type": "BoxCollider2D", "fields": { "size": [2, 0.2], "usedByEffector": true } },
                      { "type": "PlatformEffector2D", "fields": { "surfaceArc": 120, "useColliderMask": true, "colliderMask": 256 } } ] },
    { "id": 3, "name": "Floater", "position": [5, 5],
      "components": [ { "type": "Rigidbody2D", "fields": { "gravityScale": 0, "mass": 2.5, "freezeRotation": true, "linearDamping": 1 } },
                      { "type": "CapsuleCollider2D", "fields": { "size": [2, 0.5], "direction": 1, "offset": [0, 1] } } ] },
    { "id": 4, "name": "Hill", "position": [-10, 0],
      "components": [ { "type": "EdgeCollider2D", "fields": { "mode": 2, "points": [[0, 0], [4, 0], [2, 2]] } } ] },
    { "id": 5, "name": "Zone", "position": [10, 0],
      "components": [ { "type": "CircleCollider2D", "fields": { "radius": 1.5, "isTrigger": true } },
                      { "type": "Rigidbody2D", "fields": { "bodyType": 1 } } ] } ] })";

TEST_F(physics_fields, SceneFilesSetEveryComponentByFieldNameInABuildingOrARunningScene) {
    for (bool building : {true, false}) {
        SCOPED_TRACE(building ? "scene being built" : "scene already running");
        if (building) {
            // Here the JSON is read inside the scene's own build callback, so a load error becomes
            // the result of LoadSceneImmediate.
            runtime.scenes().Register(1, "FromFile", [this](Scene& s) {
                return LoadSceneJson(kScene, "physics.json", s, options);
            });
            ASSERT_TRUE(runtime.scenes().LoadSceneImmediate(1));
        } else {
            // Components come alive as they are added here, before their fields are read.
            runtime.scenes().Register(2, "Empty", [](Scene&) { return Status{}; });
            ASSERT_TRUE(runtime.scenes().LoadSceneImmediate(2));
            ASSERT_TRUE(LoadSceneJson(kScene, "physics.json", scene(), options));
        }
        auto* ground = scene().Find("Ground")->GetComponent<BoxCollider2D>();
        EXPECT_EQ(ground->size(), (Vec2{4, 1}));
        EXPECT_FLOAT_EQ(ground->friction(), 0.8f);
        EXPECT_FLOAT_EQ(ground->bounciness(), 0.25f);
        EXPECT_EQ(ground->layer(), 10);
        // The ground is 4 m wide around x = 0, so its right edge is at x = 2. Probing 0.1 m to
        // either side shows that the size reached the physics shape and not just the getter.
        EXPECT_EQ(Physics2D::OverlapPoint({1.9f, -0.5f}), ground);
        EXPECT_EQ(Physics2D::OverlapPoint({2.1f, -0.5f}), nullptr);

        auto* effector = scene().Find("Ledge")->GetComponent<PlatformEffector2D>();
        EXPECT_FLOAT_EQ(effector->surfaceArc, 120);
        EXPECT_TRUE(effector->useColliderMask);
        // 256 is bit 8 alone: a mask, not a layer number.
        EXPECT_EQ(effector->colliderMask, 256);
        EXPECT_TRUE(scene().Find("Ledge")->GetComponent<Collider2D>()->usedByEffector());

        GameObject* floater = scene().Find("Floater");
        auto* rb = floater->GetComponent<Rigidbody2D>();
        EXPECT_FLOAT_EQ(rb->mass(), 2.5f);
        EXPECT_TRUE(rb->freezeRotation());
        EXPECT_FLOAT_EQ(rb->linearDamping(), 1);
        auto* capsule = floater->GetComponent<CapsuleCollider2D>();
        EXPECT_EQ(capsule->direction(), CapsuleDirection2D::Horizontal);
        // The offset puts the capsule's centre at (5, 6), and with a width of 2 it reaches from x
        // = 4 to x = 6. The next probe, at the object's own position, would hit if the offset were
        // ignored.
        EXPECT_EQ(Physics2D::OverlapPoint({5.9f, 6}), capsule) << "lying along x, one up";
        EXPECT_EQ(Physics2D::OverlapPoint({5, 5}), nullptr);

        auto* hill = scene().Find("Hill")->GetComponent<EdgeCollider2D>();
        EXPECT_EQ(hill->mode(), EdgeMode2D::Loop);
        // The points are local to the hill at x = -10, so the right slope runs from (-6, 0) up to
        // (-8, 2). At x = -7.5 it is 1.5 high.
        const RaycastHit2D onSlope = Physics2D::Raycast({-7.5f, 5}, {0, -1});
        EXPECT_EQ(onSlope.collider, hill);
        EXPECT_NEAR(onSlope.point.y, 1.5f, 1e-3f);

        GameObject* zone = scene().Find("Zone");
        EXPECT_TRUE(zone->GetComponent<Collider2D>()->isTrigger());
        EXPECT_EQ(zone->GetComponent<Rigidbody2D>()->bodyType(), RigidbodyType2D::Kinematic);
        // In the file the collider comes before the body, so the attachment must not depend on the
        // body being there first.
        EXPECT_EQ(zone->GetComponent<Collider2D>()->attachedRigidbody(),
                  zone->GetComponent<Rigidbody2D>());

        Steps(25);
        // Exact equality is meant: nothing pushes the floater, and with normal gravity it would
        // have dropped more than 1 m in these 0.5 s.
        EXPECT_EQ(floater->transform().position().y, 5.0f) << "no gravity";
    }
}

// The error must name the misspelt key so that the file's author can find it, and a refused object
// must not stay behind in the running scene.
TEST_F(physics_fields, AnUnknownFieldOrABadValueIsALoadErrorOrAWarning) {
    const Status st = LoadSceneJson(R"({ "objects": [ { "name": "Crate",
        "components": [ { "type": "BoxCollider2D", "fields": { "sise": [1, 1] } } ] } ] })",
                                    "crate.json", scene(), options);
    ASSERT_FALSE(st);
    EXPECT_NE(st.error().find("sise"), std::string::npos) << st.error();
    EXPECT_EQ(scene().Find("Crate"), nullptr) << "nothing half-loaded";

    // A file's value outside a field's range is the file's fault: refused with the field named.
    for (const char* fields : {R"({ "bodyType": 7 })", R"({ "mass": -1 })"}) {
        // The field text is spliced into a complete scene, so the two inputs differ in nothing but
        // the bad field: an enum number with no matching body type, and a negative mass.
        const Status odd = LoadSceneJson(
            std::string(
                R"({ "objects": [ { "name": "Odd", "components": [ { "type": "Rigidbody2D", "fields": )") +
                fields + "} ] } ] }",
            "odd.json", scene(), options);
        ASSERT_FALSE(odd) << fields;
        // The message leads from the file to the object, then to the component and the field.
        EXPECT_NE(odd.error().find("odd.json: object (\"Odd\"): Rigidbody2D: field"),
                  std::string::npos)
            << odd.error();
        EXPECT_EQ(scene().Find("Odd"), nullptr);
    }

    // The same value from code is a bad call at run time: a warning, and the value kept.
    log::LogCapture capture;
    // The capture has to exist before the call that warns. The new body starts at a mass of 1 kg,
    // which is the value the refused call must leave in place.
    auto* rb = scene().CreateGameObject("Code")->AddComponent<Rigidbody2D>();
    rb->SetMass(-1);
    EXPECT_EQ(rb->mass(), 1.0f);
    EXPECT_TRUE(capture.Contains(log::Level::Warning, "mass must be above 0 kg"));
}

}  // namespace
}  // namespace ef::test
