// Moving, jumping, pushing, cold surfaces, riding platforms and springs, through the real
// physics of a headless level.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/physics/Collision2D.hpp"
#include "tests/game/level/PlayerFixture.hpp"

namespace ef::game::test {
namespace {

// The type parameter is used only to run each test below once per character class; the fixture
// adds nothing else. Since TYPED_TEST bodies derive from a base that depends on the parameter,
// inherited helpers must be reached through this->, and Character needs the extra "template"
// keyword.
template <typename T>
class PlayerJumpTest : public PlayerFixture {};
using BothCharacters = ::testing::Types<FireController, IceController>;
TYPED_TEST_SUITE(PlayerJumpTest, BothCharacters);

// Upward launches seen over `steps` steps (vertical speed crossing from at most 1 to above 5).
template <typename F>
int CountTakeoffs(F step, const PlayerController* c, int steps) {
    // The speed before the first step is the starting point, so a launch in that very step counts.
    int takeoffs = 0;
    float last = Vy(c);
    for (int i = 0; i < steps; ++i) {
        step();
        const float vy = Vy(c);
        // Both limits are needed. A launch that goes from 0 to nearly 7 m/s counts once, and the
        // steps after it do not count again because last stays above 1 until the rise is almost
        // over.
        if (last <= 1.0f && vy > 5.0f) ++takeoffs;
        last = vy;
    }
    return takeoffs;
}

TYPED_TEST(PlayerJumpTest, JumpsFromTheGroundAndLands) {
    this->Block("Ground", 0, 0, {20, 1});
    auto* c = this->template Character<TypeParam>({0, 0});
    // The character needs some steps to settle on the block before the grounded flag can be relied
    // on, so the tests start with such a wait.
    this->Steps(20);
    ASSERT_TRUE(c->m_Grounded);

    this->HoldJump(true);
    // Holding for exactly one step makes a tap; a longer hold would jump again on landing.
    this->Steps(1);
    this->HoldJump(false);
    EXPECT_TRUE(c->isJumping);
    EXPECT_EQ(State(c), CharacterState::JumpUp);
    this->Steps(2);
    EXPECT_GT(Vy(c), 5.0f);
    EXPECT_TRUE(c->isJumping) << "the take-off step is not a landing";
    EXPECT_FALSE(c->m_Grounded);

    // At 60 steps a second this is 1.25 s, enough for the 1.06 s of flight and landing together.
    this->Steps(75);  // 0.71 s in the air, then 0.35 s of landing
    EXPECT_TRUE(c->m_Grounded);
    EXPECT_FALSE(c->isJumping);
    EXPECT_NEAR(Y(c), 0, 0.02f);
    EXPECT_EQ(State(c), CharacterState::Idle) << "the landing has played and ended";
}

TYPED_TEST(PlayerJumpTest, APressInTheAirIsDroppedOnLanding) {
    this->Block("Ground", 0, 0, {20, 1});
    auto* c = this->template Character<TypeParam>({0, 0});
    this->Steps(20);
    this->HoldJump(true);
    this->Steps(1);
    this->HoldJump(false);
    // The second press comes roughly 0.28 s into a jump of 0.71 s. About 0.43 s of air remain, far
    // more than the 0.1 s that a press may wait for a landing.
    this->Steps(15);  // near the top of the jump
    this->HoldJump(true);
    this->Steps(1);
    this->HoldJump(false);
    EXPECT_TRUE(c->jump) << "the press waits";
    // The 80 steps run well past the landing, so a press that was kept too long would show up here
    // as a launch.
    EXPECT_EQ(CountTakeoffs([&] { this->Steps(1); }, c, 80), 0);
    EXPECT_TRUE(c->m_Grounded);
    EXPECT_FALSE(c->jump);
}

TYPED_TEST(PlayerJumpTest, APressJustOffAnEdgeOrJustBeforeLandingStillJumps) {
    // A block's y is its top surface and its x is its centre. The floor is therefore 6 m below the
    // ground and catches the character after each run off the edge.
    this->Block("Ground", 0, 0, {4, 1});  // x -2 .. 2
    this->Block("Floor", 0, -6, {40, 1});
    auto* c = this->template Character<TypeParam>({1, 0});
    this->Steps(20);
    ASSERT_TRUE(c->m_Grounded);
    const auto tap = [&] {
        this->HoldJump(true);
        this->Steps(1);
        this->HoldJump(false);
    };
    // Adding 0.5 rounds to the nearest step instead of cutting down. At 60 steps a second, 0.05 s
    // gives 3 and 0.1 s gives 6, even if the division ends up slightly below the whole number.
    const auto seconds = [](float s) {
        return static_cast<int>(s / ef::Time::FixedDeltaTime() + 0.5f);
    };
    struct Case {
        float afterEdge;  // seconds after the feet left the ground
        int takeoffs;
    };
    // Coyote time: 0.1 s.
    for (const Case k : {Case{0.05f, 1}, Case{0.1f, 1}, Case{0.2f, 0}}) {
        SCOPED_TRACE(k.afterEdge);
        // Each case starts at rest 1 m before the edge at x = 2, whatever the case before it did.
        c->m_Body2D->SetPosition({1, 0});
        c->m_Body2D->SetVelocity({});
        this->Steps(10);
        this->HoldHorizontal(1);
        // The guard ends the wait after 120 steps, so a character that never leaves the ground
        // fails the test instead of hanging it.
        int guard = 0;
        while (c->m_Grounded && guard++ < 120) this->Steps(1);
        // The loop above has already run the first step in the air, hence the minus one: 0.05 s is
        // 3 steps, of which 2 are left. The max keeps the count from going negative.
        this->Steps(std::max(0, seconds(k.afterEdge) - 1));
        this->HoldHorizontal(0);
        EXPECT_EQ(CountTakeoffs(tap, c, 1) + CountTakeoffs([&] { this->Steps(1); }, c, 5),
                  k.takeoffs);
        // The longest way down is a 7 m/s jump from the upper block followed by the 6 m drop,
        // about 1.2 s under 19.6 m/s^2.
        this->Seconds(1.5f);  // down on the floor
        this->HoldHorizontal(-1);
        this->Seconds(0.01f);
        this->HoldHorizontal(0);
    }
    // Jump buffer: a tap 0.1 s or less before landing jumps on landing. The drop of 3 m onto
    // the floor lasts about 0.55 s.
    for (const Case k : {Case{0.05f, 1}, Case{0.1f, 1}, Case{0.25f, 0}}) {
        SCOPED_TRACE(k.afterEdge);
        c->m_Body2D->SetPosition({10, -3});
        c->m_Body2D->SetVelocity({});
        // This step comes before the loop so that the loop does not read the grounded flag left
        // over from the place the character was moved from.
        this->Steps(1);
        int fall = 0;
        // This first drop is a rehearsal. It measures how many steps the fall takes, so the second
        // drop can place its tap a known time before landing.
        while (!c->m_Grounded && fall < 120) {
            this->Steps(1);
            ++fall;
        }
        this->Seconds(1.0f);
        c->m_Body2D->SetPosition({10, -3});
        c->m_Body2D->SetVelocity({});
        // Landing comes 1 + fall steps after the reset, so stopping early by the case's time puts
        // the tap that far ahead of it. For 0.1 s that is 6 steps before touching down.
        this->Steps(1 + fall - seconds(k.afterEdge));
        EXPECT_EQ(CountTakeoffs(tap, c, 1) +
                      CountTakeoffs([&] { this->Steps(1); }, c, seconds(k.afterEdge) + 5),
                  k.takeoffs);
        this->Seconds(1.5f);
    }
}

TYPED_TEST(PlayerJumpTest, HoldingJumpJumpsAgainOnEveryLanding) {
    this->Block("Ground", 0, 0, {20, 1});
    auto* c = this->template Character<TypeParam>({0, 0});
    this->Steps(20);
    this->HoldJump(true);
    // Each jump lasts about 0.71 s (7 m/s up against 19.6 m/s^2): four in 2.5 s.
    const int steps = static_cast<int>(2.5f / ef::Time::FixedDeltaTime() + 0.5f);
    // The take-offs come at about 0, 0.71, 1.43 and 2.14 s. A fifth would be due near 2.86 s,
    // outside the window.
    EXPECT_EQ(CountTakeoffs([&] { this->Steps(1); }, c, steps), 4);
}

TYPED_TEST(PlayerJumpTest, AFallingCharacterCannotJump) {
    this->Block("Ground", 0, 0, {20, 1});
    // A free fall of 4 m takes about 0.64 s, or 38 steps, so the character is still in the air
    // after the 20 steps below. It has never stood on anything, so there is no edge grace to use
    // either.
    auto* c = this->template Character<TypeParam>({0, 4});
    this->HoldJump(true);
    // This start value lies below any speed reached here, so the first step replaces it.
    float highest = -100;
    for (int i = 0; i < 20; ++i) {
        this->Steps(1);
        highest = std::max(highest, Vy(c));
    }
    EXPECT_LE(highest, 0.0f);
    EXPECT_TRUE(c->onAir);
    EXPECT_EQ(State(c), CharacterState::AirOn);
}

TEST_F(PlayerFixture, OnlyTheSteeredCharacterReadsTheInput) {
    Block("Ground", 0, 0, {20, 1});
    auto* fire = Character<FireController>({-2, 0});
    auto* ice = Character<IceController>({2, 0});
    // Passing false gives the input to the ice character; the fire character must then stay where
    // it is.
    Steer(false);
    Steps(10);
    HoldHorizontal(1);
    Seconds(0.5f);
    EXPECT_NEAR(X(fire), -2, 0.01f);
    // Half a second at 4 m/s leads from 2 to about 4, and the limit leaves half a metre for
    // getting up to speed.
    EXPECT_GT(X(ice), 3.5f) << "4 m/s for about half a second";
    EXPECT_EQ(State(ice), CharacterState::Run);
    HoldHorizontal(-1);
    Steps(5);
    EXPECT_FALSE(ice->m_FacingRight);
    EXPECT_LT(ice->transform().localScale().x, 0) << "turning mirrors the character";
}

TEST_F(PlayerFixture, PushingABoxShowsPushOnlyWhileTheInputIsHeld) {
    Block("Ground", 0, 0, {20, 1});
    Block("Crate", 1.0f, 1.0f, {1, 1}, "box", kBoxLayer);  // left face at x = 0.5, immovable
    ef::GameObject* hands = scene().CreateGameObject("Hands");
    auto* c = Character<FireController>({-1, 0}, [&](FireController& f) { f.handObject = hands; });
    Steps(10);
    HoldHorizontal(1);
    Seconds(1.0f);
    // The box face is at 0.5, so the centre stops a quarter of a metre short of it, which is the
    // half width of the body.
    EXPECT_NEAR(X(c), 0.25f, 0.03f) << "stopped by the box";
    EXPECT_TRUE(c->isObstaclePush);
    EXPECT_EQ(State(c), CharacterState::Push);
    EXPECT_TRUE(hands->activeSelf());

    HoldHorizontal(0);
    Steps(5);
    // The flag follows the contact, which lasts while the character stands against the box. The
    // Push state and the hands also need the input, so they go while the flag stays.
    EXPECT_TRUE(c->isObstaclePush);
    EXPECT_EQ(State(c), CharacterState::Idle);
    EXPECT_FALSE(hands->activeSelf());

    HoldHorizontal(1);
    Steps(2);
    EXPECT_EQ(State(c), CharacterState::Push);
}

// The parameter is the tag given to the cold block, so the same test runs for each kind of
// surface.
class ColdSurfaceTest : public PlayerFixture, public ::testing::WithParamInterface<const char*> {};

TEST_P(ColdSurfaceTest, BlocksJumpingUntilTheContactEnds) {
    // The two blocks meet at x = 0 with their tops level, so the character can walk from one to
    // the other without a drop or a step.
    Block("Cold", -2, 0, {4, 1}, GetParam());  // x -4 .. 0
    Block("Ground", 3, 0, {6, 1});             // x 0 .. 6
    auto* c = Character<IceController>({-1, 0});
    Steps(10);
    EXPECT_FALSE(c->canJump);
    HoldJump(true);
    Steps(5);
    HoldJump(false);
    EXPECT_LT(Vy(c), 0.5f) << "no jump on " << GetParam();

    HoldHorizontal(1);
    Seconds(0.6f);
    HoldHorizontal(0);
    // A precondition for the rest: the character must be well past the seam at x = 0, or the
    // contact with the cold block might not have ended.
    ASSERT_GT(X(c), 0.5f);
    EXPECT_TRUE(c->canJump);
    HoldJump(true);
    Steps(2);
    EXPECT_GT(Vy(c), 5.0f);
}

INSTANTIATE_TEST_SUITE_P(SnowAndIce, ColdSurfaceTest, ::testing::Values("snow", "freeze"));

TEST_F(PlayerFixture, TheIceCharacterRegainsJumpingInWater) {
    Block("Ground", 0, 0, {20, 1});
    // The pool reaches from x = 2 to 4. Walking from 0 at 4 m/s for 0.6 s covers about 2.4 m, just
    // enough to enter it.
    Zone("Pool", "watter", {3, 0.4f}, {2, 0.8f});
    auto* c = Character<IceController>({0, 0});
    c->SetSortingOrder(false);  // in front, as the character prefab draws it
    Steps(10);
    c->canJump = false;  // as left by a cold surface
    HoldHorizontal(1);
    Seconds(0.6f);
    HoldHorizontal(0);
    EXPECT_TRUE(c->canJump);
    EXPECT_FALSE(c->isDead);
    EXPECT_EQ(c->characterRenderer->sortingLayerName, "Ground") << "drawn in front of the water";
    HoldJump(true);
    Steps(2);
    EXPECT_GT(Vy(c), 5.0f);
}

// Moves its object sideways every frame, as the level's platforms and gates move.
class Slide : public ef::Component {
    EF_COMPONENT(Slide)
  public:
    float speed = 1;  // m/s
    // This moves the transform and sets no body velocity, so friction has nothing to pass on to a
    // rider.
    void Update() override { transform().Translate({speed * ef::Time::DeltaTime(), 0, 0}); }
};

TYPED_TEST(PlayerJumpTest, RidesAMovingPlatformUntilItJumps) {
    this->Block("Ground", 0, -5, {40, 1});
    ef::GameObject* platform = this->Block("Platform", 0, 0, {3, 0.3f}, "Untagged", kGroundLayer);
    platform->AddComponent<ef::Rigidbody2D>()->SetBodyType(ef::RigidbodyType2D::Kinematic);
    auto* c = this->template Character<TypeParam>({0, 0.05f});
    this->Steps(10);
    // Riding works by parenting: standing on the platform makes the character's transform a child
    // of the platform's, and the child follows its parent.
    ASSERT_EQ(c->transform().parent(), &platform->transform());

    platform->AddComponent<Slide>()->speed = 1.5f;
    this->Seconds(1.0f);
    EXPECT_NEAR(platform->transform().position().x, 1.5f, 0.05f);
    EXPECT_NEAR(X(c), 1.5f, 0.1f) << "carried without any input or friction";
    EXPECT_NEAR(Y(c), 0, 0.03f);

    this->HoldJump(true);
    this->Steps(1);
    this->HoldJump(false);
    // The link must go at take-off, or the platform would keep dragging the character sideways
    // during the jump.
    EXPECT_EQ(c->transform().parent(), nullptr);
}

// A spring pad: launches a character that lands on it, as the level's springs do.
class SpringPad : public ef::Component {
    EF_COMPONENT(SpringPad)
  public:
    float jumpHeight = 15;
    void OnCollisionEnter2D(const ef::Collision2D& c) override {
        // Objects without a PlayerController may touch the pad too, and they are ignored.
        if (auto* p = c.gameObject->GetComponent<PlayerController>()) p->JumpWithSpring(jumpHeight);
    }
};

TEST_F(PlayerFixture, ASpringLaunchesOncePerContact) {
    Block("Ground", 0, 0, {20, 1});
    Block("Spring", 0, 0.2f, {1, 0.2f}, "spring")->AddComponent<SpringPad>();
    // The pad's top is at 0.2, so the fall is 1.3 m and takes about 0.36 s, or 22 steps. The 40
    // steps below therefore cover the landing, the launch and the end of the contact.
    auto* c = Character<FireController>({0, 1.5f});
    float fastest = 0;
    bool flagSeen = false;
    for (int i = 0; i < 40; ++i) {
        Steps(1);
        fastest = std::max(fastest, Vy(c));
        // The flag is sampled after each step because it is cleared again before the loop ends.
        flagSeen = flagSeen || c->isJumpWithSpring;
    }
    EXPECT_TRUE(flagSeen);
    // The fall is clamped to 15 × 0.5 × 1/60 = 0.125 m/s, then the 15 N·s impulse on 1 kg.
    EXPECT_NEAR(fastest, 15.0f, 0.3f);
    EXPECT_FALSE(c->isJumpWithSpring) << "cleared when the spring contact ended";

    c->JumpWithSpring(15);
    const float once = Vy(c);
    c->JumpWithSpring(15);
    Steps(1);
    EXPECT_LT(Vy(c), once + 15.5f) << "a second launch during the same contact is ignored";
}

TEST_F(PlayerFixture, TheBoxDetectorFollowsContactsOnTheGroundLayer) {
    Block("Ground", 0, 0, {20, 1});
    auto* c = Character<IceController>({0, 0});
    Steps(5);
    // There is no box in this scene: standing on plain ground is enough to set the detector.
    EXPECT_TRUE(c->targetBoxDetech->IsCollisionBox());
    HoldJump(true);
    Steps(3);
    EXPECT_FALSE(c->targetBoxDetech->IsCollisionBox());
}

TEST_F(PlayerFixture, AScriptedRunArrivesAndHandsControlBack) {
    Block("Ground", 0, 0, {20, 1});
    auto* c = Character<FireController>({0, 0});
    // The level interface with its on-screen controls shown.
    GamePlayCanvasController* hud = UnstartedInterface();
    hud->controlUIGameplayObject = scene().CreateGameObject("Controls");
    Steps(5);
    int arrived = 0;
    c->RunToPos(
        -2, [&] { ++arrived; }, 1.2f);
    EXPECT_FALSE(hud->controlUIGameplayObject->activeSelf()) << "the run hides the controls";
    EXPECT_FALSE(c->m_FacingRight);
    EXPECT_FALSE(c->canMove);
    Seconds(0.4f);
    // The run covers 2 m and must end between 0.4 and 0.6 s, which allows average speeds from
    // about 3.3 to 5 m/s.
    EXPECT_EQ(arrived, 0);
    EXPECT_EQ(State(c), CharacterState::Run);
    Seconds(0.2f);
    EXPECT_EQ(arrived, 1);
    // The exact match means the run ends on the target itself. Stopping at the nearest step could
    // miss by several centimetres, as one step at 4 m/s is about 0.07 m.
    EXPECT_FLOAT_EQ(X(c), -2);
    EXPECT_TRUE(c->canMove);
    EXPECT_EQ(State(c), CharacterState::Idle);
    Steps(10);
    // The extra steps show that the callback is not called again after the arrival.
    EXPECT_EQ(arrived, 1);
}

TEST_F(PlayerFixture, TheFireCharacterIsASceneSingleton) {
    auto* first = Character<FireController>({0, 0});
    auto* second = Character<FireController>({2, 0});
    auto* ice1 = Character<IceController>({4, 0});
    auto* ice2 = Character<IceController>({6, 0});
    // Destruction is only requested at this point, so the second object can still be queried,
    // while Instance keeps pointing to the first.
    EXPECT_TRUE(second->IsDestroyRequested());
    EXPECT_FALSE(first->IsDestroyRequested());
    EXPECT_EQ(FireController::Instance(), first);
    EXPECT_FALSE(ice1->IsDestroyRequested());
    EXPECT_FALSE(ice2->IsDestroyRequested()) << "the ice character keeps no such check";
}

}  // namespace
}  // namespace ef::game::test
