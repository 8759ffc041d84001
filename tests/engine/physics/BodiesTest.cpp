// Bodies: type switching, transforms that move bodies (riding a parent, kinematic moves), mass.
#include "PhysicsFixture.hpp"

namespace ef::test {
namespace {

using ::testing::ElementsAre;

class physics_bodies : public PhysicsFixture {};

// Moves its object's transform every frame (world units per second), as level code moves
// platforms.
class Mover : public Component {
    EF_COMPONENT(Mover)
  public:
    Vec2 speed;
    void Update() override { transform().Translate(Vec3(speed * Time::DeltaTime())); }
};

TEST_F(physics_bodies, SwitchingTypeAtRunTime) {
    Box("Ground", {0, -0.5f}, {20, 1});
    GameObject* box = Box("Box", {0, 5}, {1, 1}, true);
    auto* rb = box->GetComponent<Rigidbody2D>();
    Listen(box);
    Steps(10);
    const float y = box->transform().position().y;
    EXPECT_LT(y, 5.0f);

    rb->SetBodyType(RigidbodyType2D::Static);  // stops where it is
    Steps(10);
    EXPECT_EQ(box->transform().position().y, y);
    EXPECT_EQ(rb->velocity(), Vec2{});

    rb->SetBodyType(RigidbodyType2D::Kinematic);  // moves by its velocity only, no gravity
    rb->SetVelocity({1, 0});
    Steps(50);
    EXPECT_NEAR(box->transform().position().x, 1.0f, 1e-4f);
    EXPECT_EQ(box->transform().position().y, y);

    rb->SetBodyType(RigidbodyType2D::Dynamic);
    Steps(100);
    EXPECT_NEAR(box->transform().position().y, 0.5f, 0.03f);
    EXPECT_THAT(Take(), ElementsAre("Box.CollisionEnter(Ground)"));

    // A static body touches no static ground: the contact ends at the next step; back to
    // dynamic it starts again.
    rb->SetBodyType(RigidbodyType2D::Static);
    Steps(1);
    rb->SetBodyType(RigidbodyType2D::Dynamic);
    Steps(2);  // Box2D looks for the new contact at the end of the first step
    EXPECT_THAT(Take(), ElementsAre("Box.CollisionExit(Ground)", "Box.CollisionEnter(Ground)"));
}

TEST_F(physics_bodies, GravityScaleChangedAtRunTimeWeighsTheNextSteps) {
    // Hanging weightless, then falling at twice gravity, as a falling hazard does.
    GameObject* box = Box("Spikes", {0, 10}, {1, 1}, true);
    auto* rb = box->GetComponent<Rigidbody2D>();
    rb->SetGravityScale(0);
    Steps(50);
    EXPECT_EQ(box->transform().position().y, 10);
    rb->SetGravityScale(2);
    Steps(50);  // 1 s: v = 2 g t
    EXPECT_NEAR(rb->velocity().y, -2 * 9.81f, 0.05f);
}

TEST_F(physics_bodies, NotSimulatedTakesTheBodyOutOfTheWorldUntilSimulatedAgain) {
    Box("Ground", {0, -0.5f}, {20, 1});
    GameObject* box = Box("Box", {0, 0.5f}, {1, 1}, true);
    auto* rb = box->GetComponent<Rigidbody2D>();
    Listen(box);
    Steps(2);
    rb->SetSimulated(false);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0.5f}), nullptr) << "queries no longer see it";
    box->transform().SetPosition({0, 3, 0});
    Steps(20);
    EXPECT_EQ(box->transform().position().y, 3.0f) << "no gravity while not simulated";
    rb->SetSimulated(true);
    Steps(60);
    EXPECT_NEAR(box->transform().position().y, 0.5f, 0.03f);
    EXPECT_THAT(Take(), ElementsAre("Box.CollisionEnter(Ground)", "Box.CollisionExit(Ground)",
                                    "Box.CollisionEnter(Ground)"));
}

TEST_F(physics_bodies, CollidersOfOneObjectWithoutABodyMoveAndLeaveOnTheirOwn) {
    // A tile layer's boxes on one object: one static body for all, each collider its own shape.
    GameObject* tiles = Object("Tiles", {0, 0});
    auto* left = tiles->AddComponent<BoxCollider2D>();
    left->SetOffset({-3, -0.5f});
    left->SetSize({2, 1});
    auto* right = tiles->AddComponent<BoxCollider2D>();
    right->SetOffset({3, -0.5f});
    right->SetSize({2, 1});
    GameObject* a = Box("A", {-3, 0.5f}, {1, 1}, true);
    GameObject* b = Box("B", {3, 0.5f}, {1, 1}, true);
    Steps(30);
    left->SetEnabled(false);
    Steps(30);
    EXPECT_LT(a->transform().position().y, -1.0f) << "its tile went away";
    EXPECT_NEAR(b->transform().position().y, 0.5f, 0.03f) << "the other tile stayed";

    tiles->transform().SetPosition({0, 2, 0});  // the remaining tile goes with its object
    Steps(1);
    EXPECT_EQ(Physics2D::OverlapPoint({3, 1.5f}), right);
    left->SetEnabled(true);
    EXPECT_EQ(Physics2D::OverlapPoint({-3, 1.5f}), left);
    GameObject::Destroy(right);
    runtime.scenes().EndOfFrame();
    EXPECT_EQ(Physics2D::OverlapPoint({3, 1.5f}), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({-3, 1.5f}), left);
}

TEST_F(physics_bodies, ReshapingATouchingColliderKeepsItsContactGoing) {
    Box("Ground", {0, -0.5f}, {20, 1});
    GameObject* box = Box("Box", {0, 0.5f}, {1, 1}, true);
    Listen(box);
    Steps(5);
    Take();
    for (int i = 0; i < 20; ++i) {  // an extending chain: the shape changes every frame
        box->GetComponent<BoxCollider2D>()->SetSize({1.0f + 0.02f * i, 1});
        box->transform().SetLocalScale({i % 2 ? -1.0f : 1.0f, 1, 1});  // and flips
        Steps(1);
    }
    EXPECT_TRUE(Take().empty()) << "no exit and enter for a contact that never ended";
}

TEST_F(physics_bodies, AChildBodyRidesItsMovingParent) {
    // A character standing on a platform it is parented to: the platform is moved by code,
    // with a kinematic body (smooth) or with a plain collider (teleported).
    for (bool kinematic : {true, false}) {
        GameObject* platform =
            Box("Platform", {0, 0}, {6, 0.5f}, kinematic, RigidbodyType2D::Kinematic);
        platform->AddComponent<Mover>()->speed = {1, 0.5f};
        GameObject* rider = Object("Rider", {0, 0.75f}, &platform->transform());
        rider->AddComponent<Rigidbody2D>()->SetFreezeRotation(true);
        rider->AddComponent<BoxCollider2D>()->SetSize({0.5f, 0.5f});
        Steps(5);
        const Vec3 start = rider->transform().localPosition();
        Steps(100);  // 2 s
        EXPECT_NEAR(platform->transform().position().x, 2.1f, 0.05f) << kinematic;
        EXPECT_NEAR(rider->transform().localPosition().x, start.x, 0.05f) << kinematic;
        EXPECT_NEAR(rider->transform().localPosition().y, 0.5f, 0.03f) << kinematic;
        GameObject::Destroy(platform);
        runtime.scenes().EndOfFrame();
    }
}

TEST_F(physics_bodies, ARiderLetGoOfKeepsItsWorldPoseAndGoesOnFromThere) {
    GameObject* platform = Box("Platform", {0, 0}, {6, 0.5f}, true, RigidbodyType2D::Kinematic);
    platform->AddComponent<Mover>()->speed = {2, 0};
    GameObject* rider = Object("Rider", {0, 0.5f}, &platform->transform());
    rider->AddComponent<Rigidbody2D>()->SetFreezeRotation(true);
    rider->AddComponent<BoxCollider2D>()->SetSize({0.5f, 0.5f});
    Steps(50);
    const Vec3 before = rider->transform().position();
    EXPECT_GT(before.x, 1.8f) << "carried";
    rider->transform().SetParent(nullptr, true);
    EXPECT_EQ(rider->transform().position(), before);
    Steps(1);
    EXPECT_NEAR(rider->transform().position().x, before.x, 0.05f) << "no jump back or ahead";
    platform->GetComponent<Mover>()->speed = {};
    platform->transform().SetPosition({-10, 0, 0});  // the platform leaves from under it
    Steps(30);
    EXPECT_NEAR(rider->transform().position().x, before.x, 0.1f) << "it stays where it was let go";
    EXPECT_LT(rider->transform().position().y, before.y - 0.5f) << "and falls from there";
}

TEST_F(physics_bodies, KinematicMovesTravelThroughTheStepAndPushWhatTheyMeet) {
    // An elevator moved by its transform lifts a loose box: contact throughout, no sinking in.
    GameObject* lift = Box("Lift", {0, 0}, {4, 0.5f}, true, RigidbodyType2D::Kinematic);
    lift->AddComponent<Mover>()->speed = {0, 2};
    GameObject* box = Box("Box", {0, 0.5f}, {0.5f, 0.5f}, true);
    Listen(box);
    Steps(5);
    float worst = 1e9f;
    for (int i = 0; i < 50; ++i) {
        Steps(1);
        // The lift's transform runs a frame ahead of its body (it is moved in Update).
        const float gap = box->transform().position().y - 0.25f -
                          (lift->GetComponent<Rigidbody2D>()->position().y + 0.25f);
        worst = std::min(worst, gap);
    }
    EXPECT_GT(lift->transform().position().y, 1.9f);
    EXPECT_GT(worst, 0.0f) << "the box sank into the lift";
    EXPECT_THAT(Take(), ElementsAre("Box.CollisionEnter(Lift)"));

    // MovePosition: a wall sweeps a box along the ground.
    Box("Ground", {0, -10.5f}, {40, 1});
    GameObject* crate = Box("Crate", {1, -9.5f}, {1, 1}, true);
    GameObject* wall = Box("Wall", {-1, -9.5f}, {0.5f, 1}, true, RigidbodyType2D::Kinematic);
    auto* wallBody = wall->GetComponent<Rigidbody2D>();
    for (int i = 1; i <= 100; ++i) {
        wallBody->MovePosition({-1 + 0.04f * i, -9.5f});
        Steps(1);
    }
    EXPECT_NEAR(wall->transform().position().x, 3.0f, 1e-4f);
    EXPECT_GT(crate->transform().position().x, 3.7f) << "pushed ahead, not passed through";
    EXPECT_EQ(wallBody->velocity(), Vec2{}) << "the move's velocity is not left behind";
}

TEST_F(physics_bodies, MassGravityAndTeleports) {
    GameObject* a = Box("A", {0, 0}, {2, 1}, true);
    GameObject* b = Box("B", {5, 0}, {1, 1}, true);
    auto* ra = a->GetComponent<Rigidbody2D>();
    auto* rb = b->GetComponent<Rigidbody2D>();
    EXPECT_EQ(ra->mass(), 1.0f) << "mass does not follow size by default";
    ra->SetMass(3);
    a->GetComponent<BoxCollider2D>()->SetDensity(2);
    EXPECT_EQ(ra->mass(), 3.0f);
    rb->SetUseAutoMass(true);
    b->GetComponent<BoxCollider2D>()->SetDensity(2);
    EXPECT_NEAR(rb->mass(), 2.0f, 1e-4f);
    Rigidbody2D* list[] = {ra, rb, ra, nullptr};
    EXPECT_NEAR(Rigidbody2D::TotalMass(list), 5.0f, 1e-4f);

    // An impulse of 6 N*s on 3 kg: 2 m/s.
    Physics2D::SetGravity({0, 0});
    ra->AddForce({6, 0}, ForceMode2D::Impulse);
    Steps(50);
    EXPECT_NEAR(a->transform().position().x, 2.0f, 1e-3f);
    EXPECT_EQ(Physics2D::gravity(), Vec2{});

    ra->SetPosition({-10, 3});  // teleport: body and transform at once, velocity kept
    EXPECT_EQ(a->transform().position().xy(), (Vec2{-10, 3}));
    EXPECT_EQ(Physics2D::OverlapPoint({-10, 3}), a->GetComponent<Collider2D>());
    EXPECT_NEAR(ra->velocity().x, 2.0f, 1e-4f);
}

TEST_F(physics_bodies, ReparentingACollidersObjectMovesItToTheNewBody) {
    Physics2D::SetGravity({0, 0});
    GameObject* body = Box("Body", {0, 0}, {1, 1}, true);
    GameObject* part = Box("Part", {3, 0}, {1, 1});
    auto* partCollider = part->GetComponent<Collider2D>();
    EXPECT_EQ(partCollider->attachedRigidbody(), nullptr);
    part->transform().SetParent(&body->transform());
    Steps(1);
    EXPECT_EQ(partCollider->attachedRigidbody(), body->GetComponent<Rigidbody2D>());
    body->GetComponent<Rigidbody2D>()->SetVelocity({0, 1});
    Steps(50);
    EXPECT_NEAR(part->transform().position().y, 1.0f, 1e-3f);
    EXPECT_EQ(Physics2D::OverlapPoint({3, 1}), partCollider) << "the shape went with the body";

    body->GetComponent<Rigidbody2D>()->SetEnabled(false);  // as if the body were gone
    EXPECT_EQ(partCollider->attachedRigidbody(), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({3, 1}), partCollider);
}

TEST_F(physics_bodies, EachLoadedSceneHasItsOwnWorld) {
    GameObject* keeper = Box("Keeper", {0, 10}, {1, 1}, true);
    GameObject::DontDestroyOnLoad(keeper);
    Box("Ground", {0, -0.5f}, {20, 1});
    Steps(1);
    runtime.scenes().Register(1, "Next", [](Scene& s) {
        s.CreateGameObject("Floor")->AddComponent<BoxCollider2D>()->SetSize({20, 1});
        return Status{};
    });
    ASSERT_TRUE(runtime.scenes().LoadSceneImmediate(1));
    Steps(1);
    PhysicsWorld2D* persistent = physics.FindWorld(runtime.scenes().persistentScene());
    ASSERT_NE(persistent, nullptr);
    EXPECT_EQ(persistent->bodyCount(), 1u);
    EXPECT_EQ(physics.ActiveWorld()->colliderCount(), 1u);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0})->gameObject().name, "Floor");
    const float y = keeper->transform().position().y;
    Steps(10);
    EXPECT_LT(keeper->transform().position().y, y) << "still simulated after the load";
}

}  // namespace
}  // namespace ef::test
