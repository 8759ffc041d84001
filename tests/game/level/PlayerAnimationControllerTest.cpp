/*
 * Drives PlayerAnimationController in a small scene and reads the result from the skeleton's
 * current track. A state is played as the character's name plus the state, with "_magnet" added
 * while magnet time is left, so "idle" becomes "boy_idle" or "boy_idle_magnet". Comparing track
 * pointers shows whether an animation went on or was replaced. Magnet and skin changes are written
 * to shared values first and then announced by an event, which makes the controllers apply them.
 * The tests run one frame after making their characters, so that start-up work is done before they
 * act.
 */
#include "AnimationFixture.hpp"
#include "game/core/EventDispatcher.hpp"
#include "game/level/CharacterState.hpp"

namespace ef::game::test {
namespace {

// Asks for its character's animation every physics step, as the character controllers do.
class RunRequester : public ef::Component {
    EF_COMPONENT(RunRequester)
  public:
    // Must be set before the next physics step, as FixedUpdate uses it without a null check.
    PlayerAnimationController* anim = nullptr;
    // A view does not own its text, so it has to point at something lasting, such as the
    // CharacterState constants. The test changes it midway to stop the running.
    std::string_view state = CharacterState::Run;
    void FixedUpdate() override { anim->SetAnimation(state, true, 1); }
};

// Counts how often an effect copy is switched on.
class EnableCounter : public ef::Component {
    EF_COMPONENT(EnableCounter)
  public:
    // These three point at locals of the test and are used without null checks, so they must be
    // set before the copy is switched on and outlive its last use.
    int* count = nullptr;
    std::vector<ef::Vec3>* scales = nullptr;
    std::vector<ef::Vec3>* positions = nullptr;
    void OnEnable() override { ++*count; }
    void Update() override {
        // The caller places the copy after switching it on; record it on its first frame.
        if (recorded_) return;
        recorded_ = true;
        scales->push_back(transform().localScale());
        positions->push_back(transform().position());
    }
    // Clearing the flag gives one scale and one position for each use of a pooled copy, instead of
    // just for its first use.
    void OnDisable() override { recorded_ = false; }

  private:
    bool recorded_ = false;
};

using gamelevel_PlayerAnimation = AnimationFixture;

TEST_F(gamelevel_PlayerAnimation, StartMeasuresPlainLengthsAndDressesTheCharacter) {
    GameConfig::SetSelectedSkin(3);
    magnet = 20;  // lengths are always those of the plain form
    PlayerAnimationController* boy = MakeCharacter("boy", "Player");
    rt->RunFrames(1);
    EXPECT_FLOAT_EQ(boy->jumpDownAnimDuration, 0.4f);
    EXPECT_FLOAT_EQ(boy->offAirAnimDuration, 0.3f);
    EXPECT_FLOAT_EQ(boy->GetTimeDurationAnimation(CharacterState::Run), 0.6f);
    EXPECT_EQ(Parts(boy), std::vector<std::string>{"Char/B3"});
    EXPECT_EQ(Skeleton(boy).player().skin().name(), "Char/B3");
}

TEST_F(gamelevel_PlayerAnimation, TheSameStateKeepsPlayingAndANewOneStartsAtItsSpeed) {
    PlayerAnimationController* girl = MakeCharacter("girl", "PlayerIce");
    rt->RunFrames(1);
    girl->SetAnimation(CharacterState::Idle, true, 1);
    EXPECT_EQ(Playing(girl), "girl_idle");
    EXPECT_EQ(girl->currentAnimationState, "idle");
    RunSeconds(0.5f);
    ef::SkeletonTrack* idle = Track(girl);
    const float before = idle->trackTime;
    EXPECT_GT(before, 0.4f);

    // Loop and speed differ from the running idle on purpose: a repeated state ignores both, which
    // is why loop is still true below.
    girl->SetAnimation(CharacterState::Idle, false, 3);
    EXPECT_EQ(Track(girl), idle) << "the same state is not restarted";
    EXPECT_FLOAT_EQ(Track(girl)->trackTime, before);
    EXPECT_TRUE(Track(girl)->loop);

    girl->SetAnimation(CharacterState::JumpDown, false, 2);
    EXPECT_EQ(Playing(girl), "girl_jump_down");
    EXPECT_FALSE(Track(girl)->loop);
    EXPECT_FLOAT_EQ(Track(girl)->timeScale, 2);
    EXPECT_EQ(girl->currentAnimationState, "jump_down");

    // SetAnimationWithLoop always restarts.
    RunSeconds(0.1f);
    // The state is the one already playing and its time has moved past 0, so a time of 0
    // afterwards can come just from a restart.
    girl->SetAnimationWithLoop(CharacterState::JumpDown, true, 1);
    EXPECT_FLOAT_EQ(Track(girl)->trackTime, 0);
    EXPECT_TRUE(Track(girl)->loop);
}

TEST_F(gamelevel_PlayerAnimation,
       RunningLeavesAPuffAboutEveryThirdOfASecondWithoutRestartingTheRun) {
    PoolingManager* pool = MakePool(3);
    PlayerAnimationController* boy = MakeCharacter("boy", "Player");
    boy->gameObject().transform().SetPosition({4, 1, 0});
    boy->gameObject().transform().SetLocalScale({-1, 1, 1});  // facing left
    rt->RunFrames(1);
    int puffs = 0;
    std::vector<ef::Vec3> scales, positions;
    // The counters go on before the running starts, so the first puff is counted too.
    for (const auto& copy : pool->listVFXPool) {
        auto* counter = copy.Get()->AddComponent<EnableCounter>();
        counter->count = &puffs;
        counter->scales = &scales;
        counter->positions = &positions;
    }
    auto* requester = boy->gameObject().AddComponent<RunRequester>();
    // No step runs between adding the requester and this line, so FixedUpdate does not meet a null
    // pointer.
    requester->anim = boy;

    RunSeconds(0.05f);
    // Kept to compare later: the requester asks for the run in each physics step, and the same
    // pointer after 3 s shows that those requests did not replace the track.
    ef::SkeletonTrack* run = Track(boy);
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(run->animation, "boy_run");
    RunSeconds(2.95f);
    EXPECT_EQ(Track(boy), run) << "the run animation is never restarted";
    EXPECT_GT(run->trackTime, 2.9f);
    // 3 s of running: a puff at the start and one each 0.3 s (give or take a frame).
    EXPECT_GE(puffs, 9);
    EXPECT_LE(puffs, 11);
    // Puffs start at 0, 0.3 and 0.6 s and last 0.4 s, so two overlap at most, for example from 0.3
    // to 0.4 s. Three copies are enough and the pool has no need to grow.
    EXPECT_EQ(pool->listVFXPool.size(), 3u) << "0.4 s puffs 0.3 s apart reuse the warm copies";

    ASSERT_FALSE(scales.empty());
    // The puff has a size of 0.25 and takes the sign of its x scale from the character, which is
    // -1 here.
    EXPECT_FLOAT_EQ(scales[0].x, -0.25f);
    EXPECT_FLOAT_EQ(scales[0].y, 0.25f);
    // The character stands at x = 4 with an x scale of -1, so a smoke point 0.3 behind it, at
    // local x = -0.3, lands at 4 + 0.3 = 4.3.
    EXPECT_NEAR(positions[0].x, 4.3f, 1e-4f) << "at the smoke point, which mirrors with the body";

    // Facing right again.
    boy->gameObject().transform().SetLocalScale({1, 1, 1});
    // Longer than the 0.3 s between puffs, so at least one new puff is recorded with the new
    // facing before back() is read.
    RunSeconds(0.4f);
    EXPECT_FLOAT_EQ(scales.back().x, 0.25f);

    // Standing still: no more smoke.
    requester->state = CharacterState::Idle;
    // Gives the change of state time to reach the controller before the count is taken as the
    // baseline.
    RunSeconds(0.1f);
    const int still = puffs;
    RunSeconds(1);
    EXPECT_EQ(puffs, still);
}

TEST_F(gamelevel_PlayerAnimation, RunningWithoutAPoolStillRuns) {
    PlayerAnimationController* boy = MakeCharacter("boy", "Player");
    rt->RunFrames(1);
    // The puff is an extra: without a pool it is left out and the run still plays.
    boy->SetAnimation(CharacterState::Run, true, 1);
    EXPECT_EQ(Playing(boy), "boy_run");
    EXPECT_EQ(scene().FindObjectOfType<PoolingManager>(true), nullptr) << "no pool is made up";
}

TEST_F(gamelevel_PlayerAnimation, TheMagnetSwitchesBothCharactersFormAtOnce) {
    PlayerAnimationController* boy = MakeCharacter("boy", "Player");
    PlayerAnimationController* girl = MakeCharacter("girl", "PlayerIce");
    rt->RunFrames(1);
    boy->SetAnimation(CharacterState::Idle, true, 1);
    girl->SetAnimation(CharacterState::Run, true, 1);

    // The value is set before the post because the event carries no data; the handler has to look
    // up the magnet time itself, and the old value would give the plain form.
    magnet = 30;
    EventDispatcher::PostEvent(EventID::ActiveMagnet, nullptr);
    EXPECT_EQ(Playing(boy), "boy_idle_magnet");
    EXPECT_EQ(Playing(girl), "girl_run_magnet");
    // Idle was started as a loop above, so this shows that re-applying a state does not carry its
    // loop setting over.
    EXPECT_FALSE(Track(boy)->loop) << "the re-applied state plays once and holds";
    EXPECT_EQ(boy->currentAnimationState, "idle");

    // New states take the magnet form while it lasts.
    boy->SetAnimation(CharacterState::JumpDown, false, 1);
    EXPECT_EQ(Playing(boy), "boy_jump_down_magnet");

    magnet = 0;
    EventDispatcher::PostEvent(EventID::DeActiveMagnet, nullptr);
    // What comes back is the last state asked for, jump_down, and not the idle that was playing
    // when the magnet began.
    EXPECT_EQ(Playing(boy), "boy_jump_down");
    EXPECT_EQ(Playing(girl), "girl_run");
}

TEST_F(gamelevel_PlayerAnimation, ListenersFollowTheEnabledState) {
    PlayerAnimationController* boy = MakeCharacter("boy", "Player");
    rt->RunFrames(1);
    boy->SetAnimation(CharacterState::Idle, true, 1);
    EXPECT_EQ(EventDispatcher::ListenerCount(EventID::ActiveMagnet), 1);
    EXPECT_EQ(EventDispatcher::ListenerCount(EventID::UpdateShopSkin), 1);

    // Disabling has to remove all three listeners, or a disabled character would still react to
    // events.
    boy->SetEnabled(false);
    EXPECT_FALSE(EventDispatcher::HasListeners(EventID::ActiveMagnet));
    EXPECT_FALSE(EventDispatcher::HasListeners(EventID::DeActiveMagnet));
    EXPECT_FALSE(EventDispatcher::HasListeners(EventID::UpdateShopSkin));

    boy->SetEnabled(true);
    magnet = 5;
    EventDispatcher::PostEvent(EventID::ActiveMagnet, nullptr);
    EXPECT_EQ(Playing(boy), "boy_idle_magnet");
    // Enabling again adds the listener once; a count of 2 would mean that one event is handled
    // twice.
    EXPECT_EQ(EventDispatcher::ListenerCount(EventID::ActiveMagnet), 1);
}

TEST_F(gamelevel_PlayerAnimation, ASkinBoughtInTheLevelRedressesBothCharactersAtOnce) {
    PlayerAnimationController* boy = MakeCharacter("boy", "Player");
    PlayerAnimationController* girl = MakeCharacter("girl", "PlayerIce");
    rt->RunFrames(1);
    boy->SetAnimation(CharacterState::Run, true, 1);
    RunSeconds(0.2f);
    // Taken after 0.2 s of running, so a restart caused by the new skin would show up as a
    // different track.
    ef::SkeletonTrack* run = Track(boy);
    EXPECT_EQ(Parts(boy), std::vector<std::string>{"Char/B0"});

    GameConfig::SetSelectedSkin(3);
    EventDispatcher::PostEvent(EventID::UpdateShopSkin, nullptr);
    EXPECT_EQ(Parts(boy), std::vector<std::string>{"Char/B3"});
    EXPECT_EQ(Parts(girl), std::vector<std::string>{"Char/G3"});
    EXPECT_EQ(Track(boy), run) << "re-dressing keeps the animation going";
    EXPECT_FALSE(ShowsWeapon(Skeleton(boy).player())) << "swords are locked";

    // The sword needs both the unlock and a chosen skill. Neither touches the skeleton until the
    // event is posted, after which skill 2 adds "Weapon/S2".
    GameConfig::SetUnlockUseSwordSkill(true);
    GameConfig::SetSelectedSkill(2);
    EventDispatcher::PostEvent(EventID::UpdateShopSkin, nullptr);
    EXPECT_EQ(Parts(girl), (std::vector<std::string>{"Char/G3", "Weapon/S2"}));
    EXPECT_TRUE(ShowsWeapon(Skeleton(girl).player()));
}

TEST_F(gamelevel_PlayerAnimation, AMissingAnimationWarnsAndKeepsThePose) {
    PlayerAnimationController* boy = MakeCharacter("boy", "Player");
    rt->RunFrames(1);
    boy->SetAnimation(CharacterState::Idle, true, 1);
    ef::SkeletonTrack* idle = Track(boy);

    // This skeleton has no "boy_push", so the request fails and the idle track stays in place.
    boy->SetAnimation(CharacterState::Push, true, 1);
    EXPECT_TRUE(logs.Contains(ef::log::Level::Warning, "boy_push"));
    EXPECT_EQ(Track(boy), idle);
    EXPECT_EQ(Playing(boy), "boy_idle");
    // Asked again every physics step, it does not warn again.
    const size_t lines = logs.Entries().size();
    boy->SetAnimation(CharacterState::Push, true, 1);
    EXPECT_EQ(logs.Entries().size(), lines);

    // Only the plain form exists: the magnet form is reported, the pose stays.
    boy->SetAnimation(CharacterState::Push2, true, 1);
    magnet = 10;
    EventDispatcher::PostEvent(EventID::ActiveMagnet, nullptr);
    EXPECT_TRUE(logs.Contains(ef::log::Level::Warning, "boy_push_2_magnet"));
    EXPECT_EQ(Playing(boy), "boy_push_2");

    // A missing animation has a length of 0, so code that waits for its end does not wait. The
    // lookup logs its own message, separate from the one for playing.
    EXPECT_FLOAT_EQ(boy->GetTimeDurationAnimation(CharacterState::Push), 0);
    EXPECT_TRUE(logs.Contains(ef::log::Level::Warning, "no animation \"boy_push\""));
}

TEST_F(gamelevel_PlayerAnimation, PushFromWallPlaysTheLoopedWallPush) {
    PlayerAnimationController* girl = MakeCharacter("girl", "PlayerIce");
    rt->RunFrames(1);
    // The caller passes no state or loop flag; the method itself picks push_2 and loops it.
    girl->PushFromWall();
    EXPECT_EQ(Playing(girl), "girl_push_2");
    EXPECT_TRUE(Track(girl)->loop);
}

}  // namespace
}  // namespace ef::game::test
