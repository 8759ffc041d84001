// Hinge joints: a body pinned to the world or to another body, turning within limits, driven by
// a motor, and made again when a body leaves and comes back.
#include "PhysicsFixture.hpp"
#include "engine/physics/HingeJoint2D.hpp"

namespace ef::test {
namespace {

class physics_joints : public PhysicsFixture {
  protected:
    // A 2 m plank lying flat at y = 5, its left end hinged.
    HingeJoint2D* Plank(const std::string& name, Vec2 at = {0, 5}) {
        GameObject* o = Box(name, at, {2, 0.2f}, true);
        auto* j = o->AddComponent<HingeJoint2D>();
        j->anchor = {-1, 0};
        return j;
    }
};

TEST_F(physics_joints, APlankHingedToTheWorldSwingsDownWithinItsLimits) {
    HingeJoint2D* free = Plank("Free", {0, 5});
    HingeJoint2D* limited = Plank("Limited", {10, 5});
    limited->useLimits = true;
    limited->lowerAngle = -30;
    limited->upperAngle = 10;
    EXPECT_FALSE(free->isConnected()) << "made at the next step";
    Steps(1);
    ASSERT_TRUE(free->isConnected() && limited->isConnected());
    Steps(20);
    EXPECT_LT(free->jointSpeed(), -10.0f) << "falling clockwise";
    Steps(80);
    EXPECT_NEAR(free->worldAnchor().x, -1.0f, 0.01f) << "the pivot stays put";
    EXPECT_NEAR(free->worldAnchor().y, 5.0f, 0.01f);
    EXPECT_LT(free->jointAngle(), -45.0f);
    EXPECT_NEAR(limited->jointAngle(), -30.0f, 1.0f) << "stopped at the lower limit";
    EXPECT_LT(limited->gameObject().transform().rotation(), -28.0f);
}

TEST_F(physics_joints, AMotorTurnsAtItsSpeedAndChangesTakeEffectAtTheNextStep) {
    Physics2D::SetGravity({0, 0});
    HingeJoint2D* j = Plank("Wheel");
    j->useMotor = true;
    j->motorSpeed = 90;
    j->maxMotorTorque = 1000;
    Steps(51);  // one step to make the joint, then one second
    EXPECT_NEAR(j->jointSpeed(), 90.0f, 0.5f);
    EXPECT_NEAR(j->jointAngle(), 90.0f, 3.0f);
    j->motorSpeed = -45;
    Steps(5);
    EXPECT_NEAR(j->jointSpeed(), -45.0f, 0.5f);
}

TEST_F(physics_joints, AConnectedBodyDragsTheHingedOneAndAReturningBodyIsJoinedAgain) {
    Physics2D::SetGravity({0, 0});
    GameObject* cart = Box("Cart", {-1, 5}, {0.5f, 0.5f}, true, RigidbodyType2D::Kinematic);
    HingeJoint2D* j = Plank("Trailer");
    j->connectedBody = cart->GetComponent<Rigidbody2D>();
    Steps(1);
    ASSERT_TRUE(j->isConnected());
    cart->GetComponent<Rigidbody2D>()->SetVelocity({0, 2});
    Steps(50);
    EXPECT_NEAR(j->worldAnchor().y, cart->transform().position().y, 0.02f);
    EXPECT_GT(j->gameObject().transform().position().y, 5.5f) << "dragged along";

    // The cart leaves the world: the joint goes with it, and comes back with it.
    cart->GetComponent<Rigidbody2D>()->SetEnabled(false);
    EXPECT_FALSE(j->isConnected());
    Steps(2);
    EXPECT_FALSE(j->isConnected());
    cart->GetComponent<Rigidbody2D>()->SetEnabled(true);
    Steps(1);
    EXPECT_TRUE(j->isConnected());
    EXPECT_NEAR(j->jointAngle(), 0.0f, 3.0f) << "counting from the new pose";
    GameObject::Destroy(cart);
    runtime.scenes().EndOfFrame();
    EXPECT_FALSE(j->isConnected());
    Steps(2);  // a destroyed connected body leaves the hinged one alone
    j->SetEnabled(false);
    EXPECT_FALSE(j->isConnected());
}

}  // namespace
}  // namespace ef::test
