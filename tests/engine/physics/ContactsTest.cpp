// Contact handlers: order, enter / stay / exit, and how contacts end when a collider leaves.
#include "PhysicsFixture.hpp"

namespace ef::test {
namespace {

using ::testing::ElementsAre;

class physics_contacts : public PhysicsFixture {};

TEST_F(physics_contacts, BothSidesHearEnterInCreationOrderThenStayEveryStepThenExit) {
    GameObject* ground = Box("Ground", {0, -0.5f}, {20, 1});
    // B is made before A but A lands first: the order within a step follows creation, not Box2D.
    GameObject* b = Box("B", {3, 0.6f}, {1, 1}, true);
    GameObject* a = Box("A", {-3, 0.52f}, {1, 1}, true);
    Listen(ground, "", true);
    Listen(b);
    ContactLog* aLog = Listen(a);
    a->transform().SetPosition({-3, 0.5f, 0});
    b->transform().SetPosition({3, 0.5f, 0});

    Steps(1);
    EXPECT_THAT(Take(), ElementsAre("Ground.CollisionEnter(B)", "B.CollisionEnter(Ground)",
                                    "Ground.CollisionEnter(A)", "A.CollisionEnter(Ground)"));

    // What the box was told: the ground, a normal pointing from the ground to the box, points on
    // the ground's top face.
    ASSERT_EQ(aLog->entered.size(), 1u);
    const Collision2D& c = aLog->entered[0];
    EXPECT_EQ(c.gameObject, ground);
    EXPECT_EQ(c.otherCollider->gameObject().name, "A");
    EXPECT_EQ(c.rigidbody, nullptr);
    EXPECT_EQ(c.otherRigidbody, a->GetComponent<Rigidbody2D>());
    EXPECT_TRUE(c.enabled);
    ASSERT_EQ(aLog->enterPoints.size(), 2u);
    for (const ContactPoint2D& p : aLog->enterPoints) {
        EXPECT_NEAR(p.normal.x, 0, 1e-4f);
        EXPECT_NEAR(p.normal.y, 1, 1e-4f);
        EXPECT_NEAR(p.point.y, 0, 0.02f);
    }

    // Stay every step while touching, also once the boxes have gone to sleep (after 0.5 s).
    Steps(40);
    EXPECT_FALSE(a->GetComponent<Rigidbody2D>()->IsAwake());
    const auto stays = Take();
    EXPECT_EQ(std::count(stays.begin(), stays.end(), "Ground.CollisionStay(A)"), 40);
    EXPECT_EQ(std::count(stays.begin(), stays.end(), "Ground.CollisionStay(B)"), 40);

    // Lifted away by its transform: the body follows at the next step and the contact ends.
    a->transform().SetPosition({-3, 5, 0});
    Steps(1);
    auto exit = Take();
    std::erase(exit, "Ground.CollisionStay(B)");
    EXPECT_THAT(exit, ElementsAre("Ground.CollisionExit(A)", "A.CollisionExit(Ground)"));
}

TEST_F(physics_contacts, FallingOntoTheGroundReportsTheImpactVelocity) {
    Box("Ground", {0, -0.5f}, {20, 1});
    GameObject* box = Box("Box", {0, 3}, {1, 1}, true);
    ContactLog* l = Listen(box);
    Steps(60);
    ASSERT_EQ(l->entered.size(), 1u);
    // The ground's velocity minus the box's, as they met: the box was falling at about
    // sqrt(2 g h) = 7 m/s.
    EXPECT_GT(l->entered[0].relativeVelocity.y, 5.0f);
    EXPECT_NEAR(box->transform().position().y, 0.5f, 0.03f);
}

// How a contact ends when one side leaves, and who hears it.
struct LeaveCase {
    const char* name;
    void (*leave)(GameObject* box);
    std::vector<std::string> heardAtOnce;      // right after the call, before any step
    std::vector<std::string> heardAtFrameEnd;  // after the frame's end (deferred destroy)
};

void PrintTo(const LeaveCase& k, std::ostream* os) {
    *os << k.name;
}

class physics_contacts_leave : public PhysicsFixture,
                               public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(physics_contacts_leave, EndsTheContactWithExitHandlers) {
    const LeaveCase& k = GetParam();
    GameObject* ground = Box("Ground", {0, -0.5f}, {20, 1});
    GameObject* box = Box("Box", {0, 0.5f}, {1, 1}, true);
    Listen(ground);
    Listen(box);
    Steps(2);
    ASSERT_EQ(Take().size(), 2u);  // both entered

    k.leave(box);
    EXPECT_EQ(Take(), k.heardAtOnce);
    runtime.scenes().EndOfFrame();
    EXPECT_EQ(Take(), k.heardAtFrameEnd);
    Steps(3);
    EXPECT_TRUE(Take().empty()) << "no second exit, no enter";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, physics_contacts_leave,
    ::testing::Values(
        // The box's own components are still enabled on an active object: they hear it too.
        LeaveCase{"DisableCollider",
                  [](GameObject* b) { b->GetComponent<BoxCollider2D>()->SetEnabled(false); },
                  {"Ground.CollisionExit(Box)", "Box.CollisionExit(Ground)"},
                  {}},
        // A deactivated object hears nothing; the ground does.
        LeaveCase{"DeactivateObject",
                  [](GameObject* b) { b->SetActive(false); },
                  {"Ground.CollisionExit(Box)"},
                  {}},
        // Destroy waits for the frame's end; the dying object's components hear nothing.
        LeaveCase{"DestroyObject",
                  [](GameObject* b) { GameObject::Destroy(b); },
                  {},
                  {"Ground.CollisionExit(Box)"}},
        LeaveCase{"DestroyCollider",
                  [](GameObject* b) { GameObject::Destroy(b->GetComponent<BoxCollider2D>()); },
                  {},
                  {"Ground.CollisionExit(Box)", "Box.CollisionExit(Ground)"}}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(physics_contacts, ReenablingStartsTheContactAgain) {
    Box("Ground", {0, -0.5f}, {20, 1});
    GameObject* box = Box("Box", {0, 0.5f}, {1, 1}, true);
    Listen(box);
    Steps(1);
    box->SetActive(false);
    Steps(1);
    box->SetActive(true);
    Steps(1);
    EXPECT_THAT(Take(), ElementsAre("Box.CollisionEnter(Ground)", "Box.CollisionEnter(Ground)"));
}

TEST_F(physics_contacts, AListenerAddedWhileTouchingHearsFromTheNextStep) {
    // Sides nobody listens to are skipped; a component added later must still be heard, on the
    // collider's object and on the body's object of a child collider alike.
    Box("Ground", {0, -0.5f}, {20, 1});
    GameObject* box = Box("Box", {0, 0.5f}, {1, 1}, true);
    GameObject* body = Object("Body", {5, 1});
    body->AddComponent<Rigidbody2D>();
    Object("Foot", {5, 0.5f}, &body->transform())->AddComponent<BoxCollider2D>();
    Steps(3);
    Listen(box, "", true);
    Listen(body, "", true);
    Steps(1);
    EXPECT_THAT(Take(), ElementsAre("Box.CollisionStay(Ground)", "Body.CollisionStay(Ground)"));
    GameObject::Destroy(box->GetComponent<ContactLog>());
    runtime.scenes().EndOfFrame();
    Steps(1);
    EXPECT_THAT(Take(), ElementsAre("Body.CollisionStay(Ground)"));
}

TEST_F(physics_contacts, ExitNamesTheBodyOfTheColliderThatLeft) {
    // A platform that weighs what stands on it needs the leaving body even when the collider
    // was switched off (a character dying on it).
    GameObject* ground = Box("Ground", {0, -0.5f}, {20, 1});
    GameObject* box = Box("Box", {0, 0.5f}, {1, 1}, true);
    struct Weigher : Component {
        EF_COMPONENT(Weigher)
      public:
        Rigidbody2D* left = nullptr;
        void OnCollisionExit2D(const Collision2D& c) override { left = c.rigidbody; }
    };
    auto* w = ground->AddComponent<Weigher>();
    Steps(1);
    box->GetComponent<BoxCollider2D>()->SetEnabled(false);
    EXPECT_EQ(w->left, box->GetComponent<Rigidbody2D>());
}

TEST_F(physics_contacts, TriggersReportEnterStayExitAndDoNotBlock) {
    GameObject* zone = Box("Zone", {0, 2}, {4, 1});
    zone->GetComponent<BoxCollider2D>()->SetTrigger(true);
    Box("Ground", {0, -0.5f}, {20, 1});
    GameObject* box = Box("Box", {0, 4}, {0.5f, 0.5f}, true);
    Listen(zone, "", true);
    Listen(box);
    Steps(100);
    const auto all = Take();
    std::vector<std::string> firsts;
    for (const std::string& e : all)
        if (std::find(firsts.begin(), firsts.end(), e) == firsts.end()) firsts.push_back(e);
    EXPECT_THAT(firsts, ElementsAre("Zone.TriggerEnter(Box)", "Box.TriggerEnter(Zone)",
                                    "Zone.TriggerStay(Box)", "Zone.TriggerExit(Box)",
                                    "Box.TriggerExit(Zone)", "Box.CollisionEnter(Ground)"));
    EXPECT_NEAR(box->transform().position().y, 0.25f, 0.03f)
        << "fell through the trigger onto the ground";
}

TEST_F(physics_contacts, AChildColliderRidesTheParentBodyAndTheBodyObjectHearsIt) {
    Box("Ground", {0, -0.5f}, {20, 1});
    GameObject* character = Object("Character", {0, 2});
    character->AddComponent<Rigidbody2D>()->SetFreezeRotation(true);
    GameObject* feet = Object("Feet", {0, 1.5f}, &character->transform());
    feet->AddComponent<CircleCollider2D>()->SetRadius(0.5f);
    Listen(character);
    Steps(80);
    EXPECT_EQ(feet->GetComponent<CircleCollider2D>()->attachedRigidbody(),
              character->GetComponent<Rigidbody2D>());
    EXPECT_THAT(Take(), ElementsAre("Character.CollisionEnter(Ground)"));
    // The body's object comes to rest with the feet on the ground.
    EXPECT_NEAR(character->transform().position().y, 1.0f, 0.03f);
    EXPECT_NEAR(feet->transform().position().y, 0.5f, 0.03f);
}

}  // namespace
}  // namespace ef::test

namespace ef::test {
namespace {

// Counts trigger stays and remembers the mass of the body behind the last one.
class StayCounter : public Component {
    EF_COMPONENT(StayCounter)
  public:
    int stays = 0;
    float mass = 0;
    void OnTriggerStay2D(Collider2D& other) override {
        ++stays;
        mass = other.attachedRigidbody() ? other.attachedRigidbody()->mass() : 0;
    }
};

TEST_F(physics_contacts, ATriggerHearsStayEveryPhysicsStepWithTheOtherBodysMass) {
    Physics2D::SetGravity({0, 0});
    GameObject* zone = Box("Zone", {0, 0}, {4, 4});
    zone->GetComponent<BoxCollider2D>()->SetTrigger(true);
    auto* counter = zone->AddComponent<StayCounter>();
    GameObject* weight = Box("Weight", {0, 0}, {1, 1}, true);
    weight->GetComponent<Rigidbody2D>()->SetMass(3);
    Steps(2);
    const int before = counter->stays;
    // Thirty frames of 1/30 s hold fifty steps of 0.02 s: one stay per step, not per frame.
    for (int i = 0; i < 30; ++i) runtime.Frame(1.0 / 30);
    EXPECT_EQ(counter->stays - before, 50);
    EXPECT_EQ(counter->mass, 3.0f);
}

TEST_F(physics_contacts, ACapsuleResizedWhileTouchingKeepsItsContactAndMeetsWhatItGrowsInto) {
    Box("Ground", {0, -0.5f}, {20, 1});
    GameObject* pole = Object("Pole", {0, 0});
    pole->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
    auto* capsule = pole->AddComponent<CapsuleCollider2D>();
    capsule->SetSize({0.3f, 1});
    capsule->SetOffset({0, 0.5f});
    GameObject* lid = Box("Lid", {0, 2.5f}, {1, 0.2f});
    Listen(lid);
    GameObject* rider = Box("Rider", {0, 1.25f}, {0.5f, 0.5f}, true);
    Listen(rider);
    Steps(20);
    EXPECT_THAT(Take(), ElementsAre("Rider.CollisionEnter(Pole)"));
    for (int i = 0; i < 40; ++i) {  // grows 0.02 a step up to 1.8
        const float h = capsule->size().y + 0.02f;
        capsule->SetSize({0.3f, h});
        capsule->SetOffset({0, h * 0.5f});
        Steps(1);
    }
    EXPECT_NEAR(rider->transform().position().y, 1.8f + 0.25f, 0.05f) << "lifted by the growth";
    EXPECT_TRUE(Take().empty()) << "the contact went on as stay";
}

}  // namespace
}  // namespace ef::test
