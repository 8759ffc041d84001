// One-way platforms and area forces.
#include "PhysicsFixture.hpp"

#include "engine/physics/AreaEffector2D.hpp"
#include "engine/physics/PlatformEffector2D.hpp"

namespace ef::test {
namespace {

// One row of the table that runs the same upward throw against a platform set up in different
// ways. The first flag decides whether the platform's collider takes part in its
// PlatformEffector2D, the second whether the effector's mask excludes the box, and the last says
// which outcome to check: at rest on the platform, or back on the ground.
struct OneWayCase {
    const char* name;
    bool usedByEffector;
    bool maskOutTheBox;  // the effector's collider mask leaves the box's layer out
    bool endsOnTop;
};

void PrintTo(const OneWayCase& k, std::ostream* os) {
    *os << k.name;
}

// Shared by the TEST_P below and by two plain TEST_F cases. Those run once, outside the table, and
// must not call GetParam().
class physics_platform : public PhysicsFixture, public ::testing::WithParamInterface<OneWayCase> {};

TEST_P(physics_platform, ABoxThrownUpFromBelowPassesOnlyThroughAOneWayPlatform) {
    const OneWayCase& k = GetParam();
    Box("Ground", {0, -0.5f}, {20, 1});
    GameObject* platform = Box("Platform", {0, 3}, {4, 0.2f});  // top at y = 3.1
    auto* effector = platform->AddComponent<PlatformEffector2D>();
    platform->GetComponent<BoxCollider2D>()->SetUsedByEffector(k.usedByEffector);
    if (k.maskOutTheBox) {
        effector->useColliderMask = true;
        // Clears bit 8 alone, which matches the layer 8 given to the box below. The two numbers
        // have to change together.
        effector->colliderMask = ~(1 << 8);
    }
    GameObject* box = Box("Box", {0, 1}, {0.5f, 0.5f}, true);
    box->layer = 8;
    box->GetComponent<Rigidbody2D>()->SetVelocity({0, 10});  // rises about 5 m
    ContactLog* l = Listen(box);
    // 3 s at 0.02 s a step. The box peaks near y = 6 and is back at the platform's top after about
    // 1.8 s, so there is time left to settle.
    Steps(150);

    const float y = box->transform().position().y;
    if (k.endsOnTop) {
        // Platform top 3.1 plus the box's half height 0.25.
        EXPECT_NEAR(y, 3.35f, 0.03f);
        // Passing through is reported as a disabled collision; landing as an enabled one.
        ASSERT_EQ(l->entered.size(), 2u);
        EXPECT_FALSE(l->entered[0].enabled);
        EXPECT_TRUE(l->entered[1].enabled);
        EXPECT_EQ(l->entered[1].gameObject, platform);
    } else {
        EXPECT_NEAR(y, 0.25f, 0.03f) << "bounced off the underside and fell back";
        ASSERT_FALSE(l->entered.empty());
        // The first entry is the hit on the underside. Landing on the ground adds more, so the
        // count is left open here.
        EXPECT_TRUE(l->entered[0].enabled);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, physics_platform,
                         ::testing::Values(OneWayCase{"OneWay", true, false, true},
                                           OneWayCase{"ColliderNotUsedByEffector", false, false,
                                                      false},
                                           OneWayCase{"LayerOutsideTheMask", true, true, false}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(physics_platform, AWalkerMeetingTheEdgeSideOnPassesButStandsOnTop) {
    Box("Ground", {0, -0.5f}, {20, 1});
    GameObject* platform = Box("Platform", {2, 0.3f}, {2, 0.6f});  // knee-high, top at 0.6
    platform->AddComponent<PlatformEffector2D>();
    platform->GetComponent<BoxCollider2D>()->SetUsedByEffector(true);
    GameObject* walker = Box("Walker", {-2, 0.5f}, {1, 1}, true);
    auto* rb = walker->GetComponent<Rigidbody2D>();
    rb->SetFreezeRotation(true);
    for (int i = 0; i < 120; ++i) {
        // Sets the horizontal speed afresh each step and passes the vertical speed through, so
        // gravity and ground contact still act on the walker.
        rb->SetVelocity({3, rb->velocity().y});
        Steps(1);
    }
    // 120 steps of 0.02 s at 3 m/s cover 7.2 m, from x = -2 to about 5.2. The platform spans x = 1
    // to 3, so a walker stopped by its side would stay well short of 5.
    EXPECT_GT(walker->transform().position().x, 5.0f) << "walked through the platform's side";
    EXPECT_NEAR(walker->transform().position().y, 0.5f, 0.03f);
}

TEST_F(physics_platform, AreaEffectorPushesBodiesInsideOnlyThroughItsColliders) {
    GameObject* zone = Box("Updraft", {0, 5}, {4, 10});
    zone->GetComponent<BoxCollider2D>()->SetTrigger(true);
    zone->GetComponent<BoxCollider2D>()->SetUsedByEffector(true);
    auto* area = zone->AddComponent<AreaEffector2D>();
    area->forceAngle = 90;
    area->forceMagnitude = 20;  // N on a 1 kg box: 10.2 m/s^2 net upwards
    GameObject* inside = Box("Inside", {0, 1}, {0.5f, 0.5f}, true);
    GameObject* outside = Box("Outside", {5, 1}, {0.5f, 0.5f}, true);
    Steps(25);  // 0.5 s: about 1.3 m up
    EXPECT_GT(inside->transform().position().y, 2.0f);
    // There is no ground in this scene: gravity alone takes this box from y = 1 to about -0.2 in
    // 0.5 s.
    EXPECT_LT(outside->transform().position().y, 0.0f);

    // The same with the trigger no longer used by the effector: no force.
    zone->GetComponent<BoxCollider2D>()->SetUsedByEffector(false);
    const float y = inside->transform().position().y;
    const float vy = inside->GetComponent<Rigidbody2D>()->velocity().y;
    Steps(10);
    // Ten steps are 0.2 s, so free fall takes about 1.96 m/s off the upward speed.
    EXPECT_NEAR(inside->GetComponent<Rigidbody2D>()->velocity().y, vy - 9.81f * 0.2f, 0.05f);
    EXPECT_LT(inside->transform().position().y, y + vy * 0.2f);
}

}  // namespace
}  // namespace ef::test
