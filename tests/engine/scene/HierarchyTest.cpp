/*
 * Exercises the transform tree and the searches that walk it, on objects created in a live, empty
 * scene. The pose test drives a parent and child through local and world setters and checks that
 * each view follows the other. The search tests rely on two shared rules: results come in
 * hierarchy order, and inactive objects are skipped unless the caller asks for them.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.hpp"
#include "engine/core/Math.hpp"
#include "engine/runtime/Runtime.hpp"

namespace ef::test {
namespace {

struct Marker : Component {
    EF_COMPONENT(Marker)
    int value = 0;
};

// SetUp loads a scene whose builder adds nothing, so each test starts with no objects; s points
// into rt's scene manager and is not owned here.
struct HierarchyTest : ::testing::Test {
    Runtime rt;
    Scene* s = nullptr;
    void SetUp() override {
        rt.scenes().Register(0, "A", [](Scene&) { return Status{}; });
        ASSERT_TRUE(rt.scenes().LoadSceneImmediate(0).ok());
        s = rt.scenes().activeScene();
    }
};

void ExpectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST_F(HierarchyTest, WorldPoseComposesTranslationRotationAndScale) {
    GameObject* p = s->CreateGameObject("P");
    GameObject* c = s->CreateGameObject("C", &p->transform());
    p->transform().SetLocalPosition({10, 0, 0});
    p->transform().SetLocalRotation(90);
    p->transform().SetLocalScale({2, 2, 1});
    c->transform().SetLocalPosition({1, 0, 0});
    // The parent's scale applies first, then its rotation, then its translation: (1, 0) becomes
    // (2, 0), turns to (0, 2) and lands on (10, 2).
    ExpectNear(c->transform().position(), {10, 2, 0});
    EXPECT_NEAR(c->transform().rotation(), 90, 1e-4f);

    // Setting the world position goes through the parent's inverse.
    c->transform().SetPosition({10, 4, 0});
    // The inverse runs backwards: (10, 4) less (10, 0) is (0, 4), turned back by 90 degrees it is
    // (4, 0), and halved it is (2, 0).
    ExpectNear(c->transform().localPosition(), {2, 0, 0});

    // Re-parenting keeps the world pose by default, or the local one when asked.
    c->transform().SetParent(nullptr);
    ExpectNear(c->transform().position(), {10, 4, 0});
    EXPECT_NEAR(c->transform().rotation(), 90, 1e-4f);
    // The child's own scale was 1, so the 2 here is the old parent's scale, carried over when the
    // child was detached.
    EXPECT_NEAR(c->transform().lossyScale().x, 2, 1e-4f);
    c->transform().SetParent(&p->transform(), false);
    ExpectNear(c->transform().localPosition(), {10, 4, 0});

    // Moving the parent moves the child's cached world position.
    const uint64_t v = c->transform().version();
    // The version is read before the move and must differ after it, even though only the parent
    // was written.
    p->transform().SetLocalPosition({0, 0, 0});
    EXPECT_NE(c->transform().version(), v);
    p->transform().SetLocalRotation(0);
    p->transform().SetLocalScale({1, 1, 1});
    ExpectNear(c->transform().position(), {10, 4, 0});
}

TEST(RotationSlerp, TurnsTheShorterWayRoundAndClampsItsFactor) {
    struct Case {
        float from, to, t, expected;
    };
    // The result is not wrapped into 0..360: from 350 to 10 the short way is +20, so half way is
    // 360, not 0. From 10 to 350 it is -20, which gives 0.
    const Case cases[] = {
        {0, 90, 0.5f, 45}, {350, 10, 0.5f, 360}, {10, 350, 0.5f, 0},
        {0, 90, 2, 90},    {0, 90, -1, 0},       {-45, 45, 0.25f, -22.5f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(SlerpDegrees(c.from, c.to, c.t), c.expected, 1e-4f)
            << c.from << " to " << c.to << " by " << c.t;
}

TEST_F(HierarchyTest, RefusesCycles) {
    GameObject* a = s->CreateGameObject("A");
    GameObject* b = s->CreateGameObject("B", &a->transform());
    // The capture must exist before the refused call, or the logged error would not be collected.
    log::LogCapture cap;
    a->transform().SetParent(&b->transform());
    EXPECT_EQ(a->transform().parent(), nullptr);
    EXPECT_TRUE(cap.Contains(log::Level::Error, "own descendant"));
}

TEST_F(HierarchyTest, FindByTypeTagAndNameHonoursInactive) {
    GameObject* root = s->CreateGameObject("Root");
    GameObject* hidden = s->CreateGameObject("Hidden", &root->transform());
    hidden->tag = "Player";
    hidden->AddComponent<Marker>()->value = 1;
    hidden->SetActive(false);
    GameObject* shown = s->CreateGameObject("Shown");
    shown->AddComponent<Marker>()->value = 2;

    // Hidden comes first in hierarchy order, so getting 2 shows that it was skipped, not merely
    // placed later.
    EXPECT_EQ(s->FindObjectOfType<Marker>()->value, 2);
    EXPECT_EQ(s->FindObjectOfType<Marker>(true)->value, 1) << "hierarchy order, inactive included";
    EXPECT_EQ(rt.scenes().FindObjectsOfType<Marker>(true).size(), 2u);
    EXPECT_EQ(rt.scenes().FindWithTag("Player"), nullptr);
    EXPECT_EQ(s->FindWithTag("Player", true), hidden);
    EXPECT_EQ(s->Find("Root/Hidden"), nullptr);
    hidden->SetActive(true);
    EXPECT_EQ(s->Find("Root/Hidden"), hidden);
    EXPECT_EQ(s->Find("Hidden"), hidden);
    EXPECT_EQ(root->GetComponentsInChildren<Marker>().size(), 1u);
}

TEST_F(HierarchyTest, SiblingOrderDrivesHierarchyOrder) {
    GameObject* p = s->CreateGameObject("P");
    GameObject* a = s->CreateGameObject("A", &p->transform());
    GameObject* b = s->CreateGameObject("B", &p->transform());
    a->AddComponent<Marker>()->value = 1;
    b->AddComponent<Marker>()->value = 2;
    b->transform().SetAsFirstSibling();
    // P has no Marker itself, so the search reaches its children and meets B first.
    EXPECT_EQ(p->GetComponentInChildren<Marker>()->value, 2);
    EXPECT_EQ(a->transform().GetSiblingIndex(), 1);
}

}  // namespace
}  // namespace ef::test
