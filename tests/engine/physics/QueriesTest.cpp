// Ray casts, line casts and overlaps: layer masks, triggers, and the start-inside rule.
#include "PhysicsFixture.hpp"

namespace ef::test {
namespace {

using ::testing::ElementsAre;

class physics_queries : public PhysicsFixture {
  protected:
    // Along +x from the origin: Near (layer 8) at x = 2, Far (layer 10) at x = 6, and a
    // trigger (layer 0) at x = 4. Static colliders.
    void SetUp() override {
        PhysicsFixture::SetUp();
        near_ = Box("Near", {2, 0}, {1, 1});
        near_->layer = 8;
        trigger_ = Box("Trigger", {4, 0}, {1, 1});
        trigger_->GetComponent<BoxCollider2D>()->SetTrigger(true);
        far_ = Box("Far", {6, 0}, {1, 1});
        far_->layer = 10;
    }
    static std::vector<std::string> Names(const std::vector<Collider2D*>& v) {
        std::vector<std::string> out;
        for (Collider2D* c : v) out.push_back(c->gameObject().name);
        return out;
    }
    GameObject* near_ = nullptr;
    GameObject* trigger_ = nullptr;
    GameObject* far_ = nullptr;
};

TEST_F(physics_queries, RaycastReportsTheFirstHitOnTheMaskedLayers) {
    RaycastHit2D hit = Physics2D::Raycast({0, 0}, {1, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->gameObject().name, "Near");
    EXPECT_NEAR(hit.point.x, 1.5f, 1e-4f);
    EXPECT_NEAR(hit.distance, 1.5f, 1e-4f);
    EXPECT_EQ(hit.normal, (Vec2{-1, 0}));
    EXPECT_EQ(hit.transform, &near_->transform());

    struct Case {
        int mask;
        float distance;
        const char* expected;  // nullptr: no hit
    };
    for (const Case& k : {Case{1 << 10, Physics2D::kInfinity, "Far"}, Case{1 << 0, 100, "Trigger"},
                          Case{1 << 10, 4.0f, nullptr}, Case{1 << 5, 100, nullptr}}) {
        hit = Physics2D::Raycast({0, 0}, {3, 0}, k.distance, k.mask);  // direction need not be unit
        if (!k.expected) {
            EXPECT_FALSE(hit) << k.mask;
            continue;
        }
        ASSERT_TRUE(hit) << k.mask;
        EXPECT_EQ(hit.collider->gameObject().name, k.expected);
    }
    far_->tag = "guong";
    EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}, 100, 1 << 10).tag(), "guong")
        << "the hit names the tag of what it met";
    EXPECT_EQ(Physics2D::Raycast({0, 0}, {-1, 0}).tag(), "") << "nothing met, no tag";
    hit = Physics2D::Raycast({0, 0}, {1, 0}, 10, 1 << 10);
    EXPECT_NEAR(hit.fraction, 0.55f, 1e-4f);  // 5.5 m of 10
}

TEST_F(physics_queries, TriggersCountUnlessQueriesAreToldToSkipThem) {
    EXPECT_EQ(Names(Physics2D::OverlapPointAll({4, 0})), (std::vector<std::string>{"Trigger"}));
    Physics2D::SetQueriesHitTriggers(false);
    EXPECT_TRUE(Physics2D::OverlapPointAll({4, 0}).empty());
    const auto hits = Physics2D::RaycastAll({0, 0}, {1, 0});
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[1].collider->gameObject().name, "Far");
}

TEST_F(physics_queries, RaycastAllGivesOneHitPerColliderNearestFirst) {
    const auto hits = Physics2D::RaycastAll({-1, 0}, {1, 0});
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].collider->gameObject().name, "Near");
    EXPECT_EQ(hits[1].collider->gameObject().name, "Trigger");
    EXPECT_EQ(hits[2].collider->gameObject().name, "Far");
    EXPECT_LT(hits[0].distance, hits[1].distance);
}

TEST_F(physics_queries, ARayNeverReportsTheColliderItStartsIn) {
    RaycastHit2D hit = Physics2D::Raycast({2, 0}, {1, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->gameObject().name, "Trigger");
    EXPECT_FALSE(Physics2D::Linecast({2, 0}, {2.4f, 0})) << "ends inside Near, started inside it";
    EXPECT_EQ(Physics2D::Linecast({0, 0}, {1.6f, 0}).collider, near_->GetComponent<Collider2D>());

    // A capsule is several shapes; starting in its middle, the ray must not meet its end circle.
    GameObject* capsule = Object("Capsule", {0, 5});
    capsule->AddComponent<CapsuleCollider2D>()->SetSize({1, 3});
    EXPECT_FALSE(Physics2D::Raycast({0, 5.8f}, {0, -1}, 3.0f));
    EXPECT_EQ(Physics2D::Raycast({0, 9}, {0, -1}).collider, capsule->GetComponent<Collider2D>());
    EXPECT_NEAR(Physics2D::Raycast({0, 9}, {0, -1}).point.y, 6.5f, 1e-3f);
}

TEST_F(physics_queries, OverlapsByShapeAndMask) {
    GameObject* ground = Object("Ground", {0, -3});  // a long chain: queries must find its middle
    auto* edge = ground->AddComponent<EdgeCollider2D>();
    std::vector<Vec2> pts;
    for (int i = -50; i <= 50; ++i) pts.push_back({float(i), 0});
    edge->SetMode(EdgeMode2D::Chain);
    edge->SetPoints(pts);
    ground->layer = 10;

    EXPECT_THAT(Names(Physics2D::OverlapCircleAll({4, 0}, 2.1f)),
                ElementsAre("Near", "Trigger", "Far"));
    EXPECT_THAT(Names(Physics2D::OverlapCircleAll({4, 0}, 2.1f, 1 << 10)), ElementsAre("Far"));
    EXPECT_EQ(Physics2D::OverlapCircle({4, 0}, 2.1f)->gameObject().name, "Near") << "made first";
    // A thin bar from x = 1.5 to 4.5 reaches Near and the trigger; turned upright it reaches
    // neither.
    EXPECT_THAT(Names(Physics2D::OverlapBoxAll({3, 0}, {3, 0.1f}, 0)),
                ElementsAre("Near", "Trigger"));
    EXPECT_TRUE(Physics2D::OverlapBoxAll({3, 0}, {3, 0.1f}, 90).empty());
    EXPECT_THAT(Names(Physics2D::OverlapAreaAll({1.9f, -0.1f}, {6.1f, 0.1f}, ~(1 << 0))),
                ElementsAre("Near", "Far"));
    EXPECT_EQ(Physics2D::OverlapPoint({6.4f, 0.4f}), far_->GetComponent<Collider2D>());
    EXPECT_EQ(Physics2D::OverlapPoint({5.4f, 0}), nullptr);

    // The ground check of a character's feet: a short segment across the chain's middle, and one
    // lying wholly inside a box, which a line cast would not report.
    EXPECT_EQ(Physics2D::OverlapSegment({20.9f, -3}, {21.1f, -3}, 1 << 10), edge);
    EXPECT_EQ(Physics2D::OverlapSegment({20.9f, -2.9f}, {21.1f, -2.9f}, 1 << 10), nullptr);
    EXPECT_EQ(Physics2D::OverlapSegment({1.9f, 0}, {2.1f, 0}), near_->GetComponent<Collider2D>());
    EXPECT_EQ(Physics2D::Raycast({30, 1}, {0, -1}).collider, edge);
}

TEST_F(physics_queries, QueriesSeeTransformMovesAfterTheNextStepOrASync) {
    near_->transform().SetPosition({2, 10, 0});
    EXPECT_EQ(Physics2D::OverlapPoint({2, 10}), nullptr);
    Physics2D::SyncTransforms();
    EXPECT_EQ(Physics2D::OverlapPoint({2, 10}), near_->GetComponent<Collider2D>());
    far_->transform().SetPosition({6, 10, 0});
    Steps(1);
    EXPECT_EQ(Physics2D::OverlapPoint({6, 10}), far_->GetComponent<Collider2D>());
    // A collider made since is there at once; a disabled one is gone at once.
    GameObject* fresh = Box("Fresh", {-5, 0}, {1, 1});
    EXPECT_EQ(Physics2D::OverlapPoint({-5, 0}), fresh->GetComponent<Collider2D>());
    fresh->GetComponent<Collider2D>()->SetEnabled(false);
    EXPECT_EQ(Physics2D::OverlapPoint({-5, 0}), nullptr);
}

}  // namespace
}  // namespace ef::test
