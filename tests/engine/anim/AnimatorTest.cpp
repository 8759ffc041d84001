/*
 * Drives an Animator through a small state machine and checks when states change, which pose shows
 * and on which frame events arrive. Parameters and Play calls are made between frames, and the
 * system added by the base fixture then advances the Animator by 1/60 s per frame. State is read
 * back through the Animator, the pose through the door's y position, and events through a Listener
 * on the same object. Most expected numbers are frame counts, so they depend on both the clip
 * lengths and the frame rate.
 */
#include "AnimFixture.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/core/Log.hpp"

namespace ef::test {
namespace {

// Builds a new controller on each call, with y ranges that do not overlap: Idle runs from 0 to 1,
// Run stays at 10 and Hit goes from 20 to 21. The y position alone thus tells which state is
// posing the object and, for Idle and Hit, how far it has got.
std::shared_ptr<AnimatorController> Character() {
    auto idle = std::make_shared<AnimationClip>("Idle", 1.0f, true);
    idle->AddCurve("", "localPosition.y", {{0, 0, {}}, {1, 1, {}}});
    idle->AddEvent(0, "IdleStart").AddEvent(0.5f, "Breathe");
    auto run = std::make_shared<AnimationClip>("Run", 0.5f, true);
    run->AddCurve("", "localPosition.y", {{0, 10, {}}});
    auto hit = std::make_shared<AnimationClip>("Hit", 0.5f);
    hit->AddCurve("", "localPosition.y", {{0, 20, {}}, {0.5f, 21, {}}});
    hit->AddEvent(0.1f, "Impact");

    auto c = std::make_shared<AnimatorController>();
    c->name = "Character";
    c->AddState("Idle", idle);
    c->AddState("Run", run);
    c->AddState("Hit", hit);
    c->AddBool("run");
    c->AddTrigger("hit");
    c->AddTransition("Idle", "Run").When("run");
    c->AddTransition("Run", "Idle").When("run", false);
    c->AddAnyStateTransition("Hit").When("hit");
    // Exit time is in normalized units, so 1 means the end of Hit at 0.5 s. Hit does not loop, and
    // this is its one way out other than the any-state transition.
    c->AddTransition("Hit", "Idle").WithExitTime(1);
    return c;
}

struct anim_Animator : AnimFixture {
    Animator* animator = nullptr;
    Listener* listener = nullptr;
    void SetUp() override {
        // The base SetUp must come first, as it creates the scene and the door that the components
        // are added to.
        AnimFixture::SetUp();
        listener = door->AddComponent<Listener>();
        animator = door->AddComponent<Animator>();
        animator->SetController(Character());
    }
    std::string State() const { return animator->GetCurrentStateInfo().name; }
    float Y() const { return door->transform().localPosition().y; }
};

TEST_F(anim_Animator, BoolConditionsSwitchStatesOnTheNextUpdate) {
    EXPECT_EQ(State(), "Idle");
    animator->SetBool("run", true);
    // SetBool only stores the value. Transitions are decided in the update, so the state is
    // unchanged until a frame has run.
    EXPECT_EQ(State(), "Idle");
    rt.RunFrames(1);
    EXPECT_EQ(State(), "Run");
    EXPECT_EQ(Y(), 10);  // the new state's pose shows at once
    // Thirty frames take Run once through its 0.5 s loop, which shows that reaching the end does
    // not leave a state that has no exit time.
    rt.RunFrames(30);
    EXPECT_EQ(State(), "Run");
    animator->SetBool("run", false);
    rt.RunFrames(1);
    EXPECT_EQ(State(), "Idle");
}

TEST_F(anim_Animator, TriggerFromAnyStateIsConsumedAndExitTimeLeadsBack) {
    animator->SetBool("run", true);
    rt.RunFrames(5);
    animator->SetTrigger("hit");
    rt.RunFrames(1);  // frame 6
    EXPECT_EQ(State(), "Hit");
    rt.RunFrames(29);  // 29/60 s into a 0.5 s clip: the trigger did not restart it
    EXPECT_EQ(State(), "Hit");
    EXPECT_NEAR(animator->GetCurrentStateInfo().normalizedTime, 29.0f / 30.0f, 1e-4f);
    rt.RunFrames(1);
    EXPECT_EQ(State(), "Idle");  // by exit time
    rt.RunFrames(1);
    EXPECT_EQ(State(), "Run");  // one transition per update: run is still true
    std::vector<std::string> impacts;
    std::copy_if(listener->heard.begin(), listener->heard.end(), std::back_inserter(impacts),
                 [](const std::string& s) { return s.starts_with("Impact"); });
    // Hit is entered on frame 6 at time 0, and Impact lies at 0.1 s, six steps later, hence frame
    // 12. A single entry also shows that the trigger started Hit only once.
    EXPECT_EQ(impacts, (std::vector<std::string>{"Impact@12"}));

    animator->SetTrigger("hit");
    // The trigger is withdrawn before an update has seen it, so no transition may come of it.
    animator->ResetTrigger("hit");
    rt.RunFrames(1);
    EXPECT_NE(State(), "Hit");
}

TEST_F(anim_Animator, ExitTimeIsReachedOnTheExactFrame) {
    // Play starts the state outside an update, so the first frame already advances it: 29 frames
    // give 29/30 of the clip. A state entered by a transition still stands at 0 after its first
    // frame.
    animator->Play("Hit");
    rt.RunFrames(29);
    EXPECT_EQ(State(), "Hit");
    EXPECT_NEAR(Y(), 20 + 29.0f / 30.0f, 1e-4f);
    // The thirtieth step must count as reaching 0.5 s although 1/60 has no exact binary form; a
    // sum that fell just short would make the exit one frame late.
    rt.RunFrames(1);
    EXPECT_EQ(State(), "Idle");
}

TEST_F(anim_Animator, EventsFireOnceAtTheirTimeInEveryLoop) {
    rt.RunFrames(150);  // Idle loops every 60 frames
    // The event at time 0 waits for the first update and so carries frame 1. Later ones fall on
    // the step that completes a loop, which is why they read 60 and 120 and not 61 and 121.
    EXPECT_EQ(listener->heard,
              (std::vector<std::string>{"IdleStart@1", "Breathe@30", "IdleStart@60", "Breathe@90",
                                        "IdleStart@120", "Breathe@150"}));
    // One long step over the Hit clip still fires its event once, then leaves by exit time.
    listener->heard.clear();
    animator->Play("Hit");
    // The step passes both Impact at 0.1 s and the end at 0.5 s. The count of one also means that
    // entering Idle does not deliver IdleStart within the same call.
    animator->Advance(0.7f);
    EXPECT_EQ(listener->heard.size(), 1u);
    EXPECT_EQ(State(), "Idle");
}

TEST_F(anim_Animator, PlayJumpsToANormalizedTimeAndUnknownNamesChangeNothing) {
    animator->Play("Hit", 0.5f);
    EXPECT_EQ(State(), "Hit");
    EXPECT_FLOAT_EQ(animator->GetCurrentStateInfo().normalizedTime, 0.5f);
    EXPECT_FLOAT_EQ(animator->GetCurrentStateInfo().length, 0.5f);
    // Normalized 0.5 is 0.25 s of this clip, halfway from 20 to 21. No frame has run, so Play
    // itself must apply the pose.
    EXPECT_FLOAT_EQ(Y(), 20.5f);
    animator->Play("Hit");  // already playing: carries on
    EXPECT_FLOAT_EQ(animator->GetCurrentStateInfo().normalizedTime, 0.5f);

    log::LogCapture capture;
    animator->Play("Jump");
    animator->SetBool("jump", true);
    animator->SetTrigger("run");  // a bool, not a trigger
    EXPECT_EQ(State(), "Hit");
    EXPECT_TRUE(capture.Contains(log::Level::Warning,
                                 "Animator on 'Door': no state 'Jump'; nothing plays"));
    EXPECT_TRUE(capture.Contains("Animator on 'Door': no bool parameter 'jump'"));
    EXPECT_TRUE(capture.Contains("Animator on 'Door': no trigger parameter 'run'"));
    EXPECT_FALSE(animator->HasState("Jump"));
}

TEST_F(anim_Animator, UnscaledAnimatorsRunAtTimeScaleZero) {
    auto* other = rt.scenes().activeScene()->CreateGameObject("Other")->AddComponent<Animator>();
    other->SetController(Character());
    other->updateMode = AnimatorUpdateMode::UnscaledTime;
    Time::SetTimeScale(0);
    rt.RunFrames(30);
    EXPECT_EQ(animator->GetCurrentStateInfo().normalizedTime, 0);
    EXPECT_NEAR(other->GetCurrentStateInfo().normalizedTime, 0.5f, 1e-5f);
    animator->speed = 2;
    Time::SetTimeScale(1);
    rt.RunFrames(15);
    // Fifteen frames are 0.25 s of game time, doubled by speed to half of the 1 s Idle clip. The
    // exact start from 0 shows that nothing built up while the scale was 0.
    EXPECT_NEAR(animator->GetCurrentStateInfo().normalizedTime, 0.5f, 1e-5f);
}

TEST_F(anim_Animator, ReenablingRestartsTheDefaultStateWithDefaultParameters) {
    animator->SetBool("run", true);
    rt.RunFrames(10);
    ASSERT_EQ(State(), "Run");
    door->SetActive(false);
    rt.RunFrames(10);
    door->SetActive(true);
    // No frame runs between SetActive and these checks, so the reset must happen on enabling and
    // not in the next update.
    EXPECT_EQ(State(), "Idle");
    EXPECT_FALSE(animator->GetBool("run"));
    EXPECT_EQ(animator->GetCurrentStateInfo().normalizedTime, 0);
}

TEST_F(anim_Animator, ASceneBuilderMaySetTheControllerBeforeCreatingTheChildren) {
    auto clip = std::make_shared<AnimationClip>("Pose", 1.0f);
    clip->AddCurve("Mask", "localRotation", {{0, 45, {}}});
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Pose", clip);
    rt.scenes().Register(1, "Built", [c](Scene& s) {
        GameObject* root = s.CreateGameObject("Root");
        // Mask does not exist yet at this point. Looking up the curve's path right away would fail
        // and log a warning, so the lookup has to wait until the scene is built.
        root->AddComponent<Animator>()->SetController(c);
        s.CreateGameObject("Mask", &root->transform());
        return Status{};
    });
    log::LogCapture capture;
    ASSERT_TRUE(rt.scenes().LoadSceneImmediate(1).ok());
    // The streamed text is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(capture.Entries().empty()) << capture.Texts().front();
    // The rotation is read without running a frame, so the first pose must already be applied when
    // the load returns.
    EXPECT_EQ(rt.scenes().activeScene()->Find("Root/Mask")->transform().localRotation(), 45);
}

}  // namespace
}  // namespace ef::test
