/*
 * Feeds made-up key, pointer and focus events to the static Input class and checks what its
 * queries then answer. Events are queued with Feed and take effect when a frame begins, so each
 * test feeds first, starts a frame, then asks. Simple tests start frames by hand through the
 * fixture; those that need easing, pausing or the clock let a Runtime with an InputSystem do it.
 * Axis sources work outside that queue and count as soon as they are set. All of this state is
 * shared by the whole process, so it is reset around every test.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Log.hpp"
#include "engine/input/Input.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/store/Prefs.hpp"
#include "engine/time/Time.hpp"

namespace ef::test {
namespace {

class InputTest : public ::testing::Test {
  protected:
    // Reset on both sides of a test: before, against what another suite left behind, and after, so
    // that held keys or sources named by a dead local's address do not outlive it.
    void SetUp() override { Input::Reset(); }
    void TearDown() override { Input::Reset(); }
    // All events go in before the single BeginFrame, so a press and a release in one call fall
    // into the same frame. A call without events just moves on one frame, which is how the tests
    // let the down and up edges expire.
    static void Frame(std::initializer_list<InputEvent> events = {}) {
        for (const InputEvent& e : events) Input::Feed(e);
        Input::BeginFrame();
    }
};
// Suites carry the module prefix so that `ctest -R input_` selects them.
using input_State = InputTest;

TEST_F(input_State, KeyDownAndUpHoldForExactlyOneFrame) {
    Frame({InputEvent::KeyPress(Key::A)});
    EXPECT_TRUE(Input::GetKey(Key::A));
    EXPECT_TRUE(Input::GetKeyDown(Key::A));

    InputEvent repeat = InputEvent::KeyPress(Key::A);
    repeat.repeat = true;
    Frame({repeat});
    EXPECT_TRUE(Input::GetKey(Key::A));
    EXPECT_FALSE(Input::GetKeyDown(Key::A)) << "a held key's repeat is not a new press";

    Frame({InputEvent::KeyRelease(Key::A)});
    EXPECT_FALSE(Input::GetKey(Key::A));
    EXPECT_TRUE(Input::GetKeyUp(Key::A));
    Frame();
    EXPECT_FALSE(Input::GetKeyUp(Key::A));

    // A tap inside one frame still reports both edges.
    Frame({InputEvent::KeyPress(Key::Escape), InputEvent::KeyRelease(Key::Escape)});
    // Back answers to the press edge of Escape, so it is seen even though the key is already up
    // again when the frame is read.
    EXPECT_TRUE(Input::BackPressed());
    EXPECT_TRUE(Input::GetKeyUp(Key::Escape));
    EXPECT_FALSE(Input::GetKey(Key::Escape));
}

TEST_F(input_State, KeyNamesRoundTripAndAliases) {
    // Runs over the values from 1 up to Key::Count, so a key added to the enum without a name that
    // parses back to it fails here.
    for (int i = 1; i < static_cast<int>(Key::Count); ++i) {
        const Key k = static_cast<Key>(i);
        EXPECT_EQ(KeyFromName(KeyName(k)), k) << KeyName(k);
    }
    // Names are also accepted in lower case and under common aliases. An unknown or empty name
    // gives an empty optional, not some default key.
    EXPECT_EQ(KeyFromName("space"), Key::Space);
    EXPECT_EQ(KeyFromName("Return"), Key::Enter);
    EXPECT_EQ(KeyFromName("Esc"), Key::Escape);
    EXPECT_FALSE(KeyFromName("Hyper").has_value());
    EXPECT_FALSE(KeyFromName("").has_value());
}

TEST_F(input_State, DefaultAxesFromKeys) {
    struct Case {
        std::vector<Key> held;
        float horizontal, jump;
    };
    const Case cases[] = {
        {{}, 0, 0},           {{Key::Right}, 1, 0},
        {{Key::D}, 1, 0},     {{Key::Left}, -1, 0},
        {{Key::A}, -1, 0},    {{Key::Left, Key::Right}, 0, 0},
        {{Key::Space}, 0, 1}, {{Key::W}, 0, 1},
        {{Key::Up}, 0, 1},    {{Key::A, Key::Space}, -1, 1},
    };
    for (const Case& c : cases) {
        // Drops the keys of the previous row. Without it, Right and D would still be held when the
        // fourth row presses Left, and would cancel it.
        Input::Reset();
        for (Key k : c.held) Input::Feed(InputEvent::KeyPress(k));
        Input::BeginFrame();
        EXPECT_EQ(Input::GetAxisRaw("Horizontal"), c.horizontal)
            << KeyName(c.held.empty() ? Key::None : c.held[0]);
        EXPECT_EQ(Input::GetAxisRaw("Jump"), c.jump);
        EXPECT_EQ(Input::GetButton("Jump"), c.jump == 1);
    }
}

TEST_F(input_State, ButtonDownIsTheFirstFrameOnly) {
    Frame({InputEvent::KeyPress(Key::Space)});
    EXPECT_TRUE(Input::GetButtonDown("Jump"));
    Frame();
    EXPECT_TRUE(Input::GetButton("Jump"));
    EXPECT_FALSE(Input::GetButtonDown("Jump"));
    Frame({InputEvent::KeyRelease(Key::Space)});
    EXPECT_TRUE(Input::GetButtonUp("Jump"));
}

TEST_F(input_State, UnknownAxisReadsZeroAndWarnsOnce) {
    log::LogCapture capture;
    EXPECT_EQ(Input::GetAxis("Fly"), 0);
    EXPECT_EQ(Input::GetAxisRaw("Fly"), 0);
    // Two reads through two different getters leave one entry, so both share the record of which
    // name was already warned about.
    EXPECT_EQ(capture.Entries().size(), 1u);
    EXPECT_TRUE(capture.Contains("Input axis \"Fly\" is not defined"));
}

TEST_F(input_State, SourcesCombineWithKeysByLargestMagnitude) {
    // The addresses of these ints serve as the sources' identities: setting again with the same
    // address replaces that source's value, and clearing needs the same address.
    int pad = 0, stick = 0;
    Input::SetAxisSource(&stick, "Horizontal", 0.4f);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 0.4f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.4f) << "sources are not eased";

    Input::SetAxisSource(&pad, "Horizontal", -0.7f);
    // The value furthest from 0 wins, sign kept: -0.7 beats 0.4, and the two are not summed to
    // -0.3.
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), -0.7f);

    Frame({InputEvent::KeyPress(Key::Right)});
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 1.0f);

    // Replaces the stick's earlier 0.4 and is cut to 1, so the axis still reads 1 after the key is
    // released and the pad cleared.
    Input::SetAxisSource(&stick, "Horizontal", 3.0f);  // clamped
    Frame({InputEvent::KeyRelease(Key::Right)});
    Input::ClearAxisSource(&pad);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 1.0f);
    Input::ClearAxisSource(&stick);
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0);
}

TEST_F(input_State, EasedAxisRisesOverTimeAndSnapsOnReversal) {
    Runtime rt;
    InputSystem system(rt);
    Input::Feed(InputEvent::KeyPress(Key::Right));
    // At 60 frames a second and 3 units per second the axis gains 0.05 a frame, so it is near 0.1
    // after two frames, while the raw value is already 1.
    rt.RunFrames(2);
    const float early = Input::GetAxis("Horizontal");
    EXPECT_GT(early, 0);
    EXPECT_LT(early, 0.2f);
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 1);
    Input::Feed(InputEvent::KeyPress(Key::Space));
    rt.RunFrames(1);
    EXPECT_EQ(Input::GetAxis("Jump"), 1) << "a button-like axis is not eased";
    rt.RunFrames(30);  // half a second at 3 units per second
    EXPECT_EQ(Input::GetAxis("Horizontal"), 1);

    // Both events fall into one frame, so the axis turns from +1 to -1 with no neutral frame
    // between. Easing down from +1 would still read about 0.95 after one frame; starting again
    // from 0 gives a value just below 0.
    Input::Feed(InputEvent::KeyRelease(Key::Right));
    Input::Feed(InputEvent::KeyPress(Key::Left));
    rt.RunFrames(1);
    EXPECT_LT(Input::GetAxis("Horizontal"), 0) << "a reversal starts from 0, not from +1";
}

TEST_F(input_State, BindingsAndPauseSettingComeFromPrefs) {
    auto store = SettingsStore::OpenInMemory();
    Prefs::Install(store.get());
    Prefs::SetString("Input.Horizontal.Positive", "L, Nope");
    Prefs::SetString("Input.Jump.Positive", "Bogus");
    Prefs::SetInt("PauseOnFocusLoss", 0);
    log::LogCapture capture;
    Input::LoadSettings();
    // The settings were taken over by LoadSettings, so the checks below need no store.
    // Uninstalling also keeps Prefs from pointing at a local that ends with the test.
    Prefs::Install(nullptr);

    EXPECT_FALSE(Input::PauseOnFocusLoss());
    EXPECT_TRUE(capture.Contains(
        "Setting \"Input.Horizontal.Positive\" names an unknown key \"Nope\"; it is skipped"));
    EXPECT_TRUE(capture.Contains(
        "Setting \"Input.Jump.Positive\" names no usable key; the current keys stay"));

    Frame({InputEvent::KeyPress(Key::Right)});
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0) << "Right is no longer bound";
    // Only the positive keys were set in the prefs, so Left and A still pull the axis the other
    // way.
    Frame({InputEvent::KeyPress(Key::L), InputEvent::KeyPress(Key::A),
           InputEvent::KeyPress(Key::Space)});
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0) << "L (+1) and the untouched negative A (-1)";
    Frame({InputEvent::KeyRelease(Key::A)});
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 1);
    EXPECT_TRUE(Input::GetButton("Jump")) << "a binding without a usable key keeps the defaults";
    // What a list of the controls reads: the keys as bound now, in binding order.
    EXPECT_EQ(Input::AxisKeys("Horizontal", true), std::vector<Key>{Key::L});
    EXPECT_EQ(Input::AxisKeys("Horizontal", false), (std::vector<Key>{Key::Left, Key::A}));
    EXPECT_EQ(Input::AxisKeys("Jump", true), (std::vector<Key>{Key::Space, Key::W, Key::Up}));
    EXPECT_TRUE(Input::AxisKeys("Nowhere", true).empty());
}

TEST_F(input_State, TouchesAndTheMouseAsPointers) {
    Frame({InputEvent::Down(0, {10, 20}), InputEvent::Down(1, {300, 40})});
    ASSERT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(1).pointerId, 1);

    // Pointer 0 moves from (10, 20) to (15, 25), a delta of (5, 5). Pointer 1 gets no event in
    // this frame and therefore turns Stationary.
    Frame({InputEvent::Move(0, {15, 25})});
    EXPECT_EQ(Input::FindTouch(0)->phase, TouchPhase::Moved);
    EXPECT_EQ(Input::FindTouch(0)->deltaPosition, Vec2(5, 5));
    EXPECT_EQ(Input::FindTouch(1)->phase, TouchPhase::Stationary);

    Frame({InputEvent::Up(1, {300, 40})});
    EXPECT_EQ(Input::FindTouch(1)->phase, TouchPhase::Ended);
    Frame();
    EXPECT_EQ(Input::TouchCount(), 1) << "an ended touch is reported for one frame";

    // The mouse's left button is pointer -1; its right button is only a mouse button.
    Frame({InputEvent::Pointer(InputEvent::Type::PointerDown, kMousePointerId, {5, 5}, 1)});
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_EQ(Input::FindTouch(kMousePointerId), nullptr);
    // A left press counts twice: as mouse button 0 and as a touch under the mouse's pointer id.
    Frame({InputEvent::Down(kMousePointerId, {7, 8})});
    EXPECT_TRUE(Input::GetMouseButton(0));
    ASSERT_NE(Input::FindTouch(kMousePointerId), nullptr);
    EXPECT_EQ(Input::MousePosition(), Vec2(7, 8));
}

TEST_F(input_State, FocusLossReleasesEverythingAndPausesScaledTime) {
    Runtime rt;
    InputSystem system(rt);
    int control = 0;
    Input::Feed(InputEvent::KeyPress(Key::D));
    Input::Feed(InputEvent::Down(0, {50, 50}));
    rt.RunFrames(2);
    Input::SetAxisSource(&control, "Jump", 1);
    ASSERT_TRUE(Input::GetKey(Key::D));
    ASSERT_TRUE(Input::GetButton("Jump"));

    Input::Feed(InputEvent::Focus(false));
    rt.RunFrames(1);
    EXPECT_TRUE(rt.paused());
    EXPECT_FALSE(Input::GetKey(Key::D));
    EXPECT_TRUE(Input::GetKeyUp(Key::D));
    EXPECT_EQ(Input::FindTouch(0)->phase, TouchPhase::Canceled);
    // One event was fed but the frame lists two: losing focus adds a cancel for the finger still
    // down, so code that follows the events also learns that it ended.
    ASSERT_EQ(Input::FrameEvents().size(), 2u);
    EXPECT_EQ(Input::FrameEvents()[1].type, InputEvent::Type::PointerCancel);
    EXPECT_FALSE(Input::GetButton("Jump")) << "on-screen sources are cleared";
    // Two frames of D had already raised the eased value; it drops to exactly 0 at once.
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0);

    // Taken after the frame that paused, so scaled time must stay exactly here while real time
    // runs on.
    const double scaled = Time::SinceStart(), real = Time::RealSinceStart();
    Input::Feed(InputEvent::KeyPress(Key::Space));  // ignored while unfocused
    rt.RunFrames(10);
    EXPECT_EQ(Time::SinceStart(), scaled);
    EXPECT_GT(Time::RealSinceStart(), real);
    EXPECT_FALSE(Input::GetKey(Key::Space));

    Input::Feed(InputEvent::Focus(true));
    rt.RunFrames(1);
    EXPECT_FALSE(rt.paused());
    EXPECT_GT(Time::SinceStart(), scaled);
}

TEST_F(input_State, FocusLossLeavesOtherPausesAloneAndCanBeTurnedOff) {
    Runtime rt;
    InputSystem system(rt);
    rt.SetPaused(true);  // paused by the game itself
    // Loss and regain reach Input in the same frame, with the pause already set by someone else.
    Input::Feed(InputEvent::Focus(false));
    Input::Feed(InputEvent::Focus(true));
    rt.RunFrames(1);
    EXPECT_TRUE(rt.paused()) << "regaining focus must not lift a pause it did not make";

    rt.SetPaused(false);
    Input::SetPauseOnFocusLoss(false);
    // Focus is back by now, so this press counts; the loss that follows in the same frame must
    // release it again.
    Input::Feed(InputEvent::KeyPress(Key::A));
    Input::Feed(InputEvent::Focus(false));
    rt.RunFrames(1);
    EXPECT_FALSE(rt.paused());
    EXPECT_FALSE(Input::GetKey(Key::A)) << "input is released even without the pause";
}

}  // namespace
}  // namespace ef::test
