/*
 * Plays touches on a joystick, a direction pad and a jump button and checks what game code would
 * read from the input axes and buttons. A test queues pointer events with Down, Move and Up, and a
 * call to Frame lets the controls take them in. The first argument of those calls is the finger's
 * id, which a control keeps while it is held; this is what allows several controls to be used at
 * once. Releasing from code or hiding a control works without a frame.
 */
#include <gtest/gtest.h>

#include "UiFixture.hpp"
#include "engine/ui/DirectionPad.hpp"
#include "engine/ui/Joystick.hpp"
#include "engine/ui/JumpButton.hpp"

namespace ef::test {
namespace {

// A joystick on the left (touch area 400 x 400 at 100,100, stick centred in it, radius 100),
// a direction pad on the right (buttons at x 1000..1200 and 1300..1500) and a jump button.
class ui_ControlsKit : public UiFixture {
  protected:
    ui::Joystick* stick = nullptr;
    ui::RectTransform* stickBackground = nullptr;
    ui::RectTransform* knob = nullptr;
    ui::DirectionPad* pad = nullptr;
    ui::JumpButton* jump = nullptr;

    void SetUp() override {
        UiFixture::SetUp();
        ui::Image* area = Panel("StickArea", root, 100, 100, 400, 400);
        stick = area->gameObject().AddComponent<ui::Joystick>();
        stickBackground = ui::RectTransform::Create(
            "Background", area->gameObject().GetComponent<ui::RectTransform>());
        // Half of this width is the stick's radius of 100, by which the tests divide a finger's
        // offset.
        stickBackground->sizeDelta = {200, 200};
        knob = ui::RectTransform::Create("Knob", stickBackground);
        knob->sizeDelta = {80, 80};
        stick->background = stickBackground;
        stick->knob = knob;

        ui::RectTransform* padRect = Box("Pad", root, 1000, 100, 500, 200);
        pad = padRect->gameObject().AddComponent<ui::DirectionPad>();
        pad->leftButton =
            Panel("Left", padRect, 0, 0, 200, 200)->gameObject().GetComponent<ui::RectTransform>();
        pad->rightButton = Panel("Right", padRect, 300, 0, 200, 200)
                               ->gameObject()
                               .GetComponent<ui::RectTransform>();

        jump =
            Panel("Jump", root, 1600, 100, 200, 200)->gameObject().AddComponent<ui::JumpButton>();
        // One frame runs before any touch, so the controls are laid out when the first finger
        // lands.
        Frame();
    }
    static float Horizontal() { return Input::GetAxisRaw("Horizontal"); }
};

// The deflection is rescaled so that it grows from 0 at the edge of the dead zone to 1 at the
// radius: an offset of 55 is 0.55 of the radius and gives 0.45 / 0.9 = 0.5.
TEST_F(ui_ControlsKit, JoystickGivesItsDeflectionPastTheDeadZone) {
    Down(0, Px(300, 300));  // the centre
    Frame();
    EXPECT_TRUE(stick->pressed());
    EXPECT_EQ(stick->pointerId(), 0);
    EXPECT_EQ(Horizontal(), 0);

    struct Case {
        float dx, dy, horizontal;
    };
    const Case cases[] = {
        {5, 0, 0},                   // inside the dead zone (10 units)
        {55, 0, 0.5f},               // (0.55 - 0.1) / 0.9
        {-100, 0, -1}, {300, 0, 1},  // beyond the radius: clamped
        {0, 80, 0},                  // straight up feeds no horizontal value
    };
    for (const Case& c : cases) {
        Move(0, Px(300 + c.dx, 300 + c.dy));
        Frame();
        EXPECT_NEAR(Horizontal(), c.horizontal, 1e-5) << c.dx << "," << c.dy;
    }
    // Relies on the last case of the table, which leaves the finger 80 units above the centre.
    // Reordering the cases would break this check and the next.
    EXPECT_NEAR(stick->Vertical(), (0.8f - 0.1f) / 0.9f, 1e-5);
    EXPECT_EQ(knob->anchoredPosition, Vec2(0, 80));

    Up(0, Px(300, 380));
    Frame();
    EXPECT_FALSE(stick->pressed());
    EXPECT_EQ(Horizontal(), 0);
    EXPECT_EQ(knob->anchoredPosition, Vec2(0, 0));
}

TEST_F(ui_ControlsKit, FloatingJoystickCentresWhereTheFingerLands) {
    stick->mode = ui::Joystick::Mode::Floating;
    const Vec2 rest = stickBackground->anchoredPosition;
    Down(1, Px(150, 450));
    Frame();
    EXPECT_EQ(Horizontal(), 0) << "the landing point is the centre";
    // The stick's resting centre is at 300,300 and the finger landed at 150,450, so the background
    // moves by -150,150. Only movement from there counts as deflection.
    EXPECT_EQ(stickBackground->anchoredPosition, rest + Vec2(-150, 150));
    Move(1, Px(200, 450));
    Frame();
    EXPECT_NEAR(Horizontal(), (0.5f - 0.1f) / 0.9f, 1e-5);
    Up(1, Px(200, 450));
    Frame();
    EXPECT_EQ(stickBackground->anchoredPosition, rest);
}

// Only the press has to hit a button. While the finger stays down, the side of the pad's middle it
// is on decides the direction, wherever it goes.
TEST_F(ui_ControlsKit, PadFollowsTheFingerAcrossItsButtons) {
    Down(0, Px(1100, 200));
    Frame();
    EXPECT_EQ(Horizontal(), -1);
    struct Step {
        float x, y;
        int direction;
    };
    const Step steps[] = {
        {1400, 200, 1},                   // slid onto the right button without lifting
        {1240, 200, -1},                  // in the gap, left of the middle (1250)
        {1260, 200, 1},  {1450, 900, 1},  // far above the pad: its side still decides
        {900, 150, -1},
    };
    for (const Step& s : steps) {
        Move(0, Px(s.x, s.y));
        Frame();
        EXPECT_EQ(pad->direction(), s.direction) << s.x << "," << s.y;
        EXPECT_EQ(Horizontal(), static_cast<float>(s.direction));
    }
    Up(0, Px(900, 150));
    Frame();
    EXPECT_EQ(Horizontal(), 0);
    EXPECT_FALSE(pad->pressed());
}

TEST_F(ui_ControlsKit, PadAndJumpHeldByTwoFingersAtOnce) {
    Down(0, Px(1400, 200));
    Frame();
    Down(1, Px(1700, 200));
    Frame();
    EXPECT_EQ(Horizontal(), 1);
    EXPECT_EQ(Input::GetAxisRaw("Jump"), 1);
    EXPECT_TRUE(Input::GetButtonDown("Jump"));
    EXPECT_EQ(jump->pointerId(), 1);
    EXPECT_EQ(pad->pointerId(), 0);

    // The pad already belongs to finger 0, so the new finger must neither turn it left nor count
    // as another jump press.
    Down(2, Px(1100, 200));  // a third finger on the pad's other button is ignored
    Frame();
    EXPECT_FALSE(Input::GetButtonDown("Jump"));
    EXPECT_EQ(Horizontal(), 1);

    Up(1, Px(1700, 200));
    Frame();
    EXPECT_EQ(Input::GetAxisRaw("Jump"), 0);
    EXPECT_EQ(Horizontal(), 1) << "the pad is still held";
}

TEST_F(ui_ControlsKit, ReleasedFromCodeUntilTheFingerPressesAgain) {
    Down(0, Px(1400, 200));
    Down(1, Px(1700, 200));
    Frame();
    // Checked without a frame: Release clears the axis at once.
    pad->Release();
    EXPECT_FALSE(pad->pressed());
    EXPECT_EQ(Horizontal(), 0);
    EXPECT_TRUE(jump->pressed()) << "releasing one control leaves the others";

    // Unlike Release, this lets go of every on-screen control, here the jump button that was still
    // held.
    ui::OnScreenControl::ResetAll();
    EXPECT_EQ(Input::GetAxisRaw("Jump"), 0);
    Move(0, Px(1100, 200));
    Frame();
    EXPECT_EQ(Horizontal(), 0) << "the old finger no longer steers";
    // The lift and the new press arrive in the same frame and must still count as a fresh press,
    // which may steer again.
    Up(0, Px(1100, 200));
    Down(0, Px(1100, 200));
    Frame();
    EXPECT_EQ(Horizontal(), -1);

    pad->gameObject().SetActive(false);  // the controls are hidden around a death
    EXPECT_EQ(Horizontal(), 0);
}

// A finger lifted while the window is in the background may never be reported, so the controls
// must let go by themselves. The same event pauses the runtime until the focus returns.
TEST_F(ui_ControlsKit, FocusLossReleasesTheControls) {
    Down(0, Px(1400, 200));
    Down(1, Px(1700, 200));
    Frame();
    Input::Feed(InputEvent::Focus(false));
    Frame();
    EXPECT_FALSE(pad->pressed());
    EXPECT_FALSE(jump->pressed());
    EXPECT_EQ(Horizontal(), 0);
    EXPECT_FALSE(Input::GetButton("Jump"));
    EXPECT_TRUE(rt.paused());
    Input::Feed(InputEvent::Focus(true));
    Frame();
    EXPECT_FALSE(rt.paused());
}

}  // namespace
}  // namespace ef::test
