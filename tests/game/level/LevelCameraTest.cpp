// The level camera's free look (zoom button, joystick, margins, back on revive) and the framing
// camera rig.
#include <gtest/gtest.h>

#include "engine/ui/Canvas.hpp"
#include "engine/ui/Joystick.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiSystem.hpp"
#include "game/level/CameraController.hpp"
#include "game/level/GroupFramingCamera.hpp"
#include "tests/game/level/LevelFlowFixture.hpp"

namespace ef::game::test {
namespace {

// Runs the camera code in headless levels and compares its state with worked numbers. The first
// fixture hangs a joystick and a CameraController into level 2; its tests load the level with
// Play, switch free look on with ButtonZoomSetCameraSize, then step frames and read the main
// camera's size, its follower and the free-look point. The second fixture registers a scene of its
// own, with a GroupFramingCamera and four targets. Both fill their member pointers while the scene
// is being built, so these may be used only after the load.
class LevelCameraTest : public LevelFlowFixture {
  protected:
    LevelCameraTest() {
        // BuildLevel calls extra last, when the main camera, the characters and the GameManager
        // already exist. It runs at each load of level 2, so camera and stick then point into the
        // newest scene.
        specs[2].extra = [this](ef::Scene& s) {
            ef::GameObject* canvasObject = s.CreateGameObject("ControlsCanvas");
            canvasObject->AddComponent<ef::ui::RectTransform>();
            canvasObject->AddComponent<ef::ui::Canvas>();
            ef::ui::RectTransform* area = ef::ui::RectTransform::Create(
                "FreeLookStick", canvasObject->GetComponent<ef::ui::RectTransform>());
            area->Place({0.5f, 0.5f}, {200, 200}, {0, 0});
            auto* joystick = area->gameObject().AddComponent<ef::ui::Joystick>();
            joystick->horizontalAxis.clear();  // it moves the camera, not the characters
            joystick->knobRadius = 100;
            ef::GameObject* camObject = s.CreateGameObject("CameraController");
            camera = camObject->AddComponent<CameraController>();
            camera->singleJoystick = joystick;
            camera->moveCamZoom = 20;
            stick = joystick;
        };
    }
    ~LevelCameraTest() override {
        // This body runs before the base destructor unloads the scenes, so the joystick still
        // exists. The check covers a test that loaded no level.
        if (stick) stick->Release();
    }

    ef::CameraFollower2D* follower() {
        return ef::Camera::main()->gameObject().GetComponent<ef::CameraFollower2D>();
    }
    float size() { return ef::Camera::main()->orthographicSize; }
    ef::Vec2 point() { return camera->go->transform().position().xy(); }

    // Holds the stick fully over towards (dx, dy) in canvas directions.
    void Hold(ef::Vec2 direction) {
        const ef::ui::Canvas* canvas =
            stick->gameObject().GetComponent<ef::ui::RectTransform>()->canvas();
        // A failed assertion leaves only Hold; the calling test goes on without a held stick.
        ASSERT_NE(canvas, nullptr);
        const ef::Rect r = stick->gameObject().GetComponent<ef::ui::RectTransform>()->rect();
        const ef::Vec2 centre{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
        // Ends the press of an earlier Hold, so each direction starts from a new pointer-down at
        // the centre.
        stick->Release();
        ef::ui::PointerEventData e;
        e.position = canvas->CanvasToScreen(centre);
        stick->OnPointerDown(e);
        // 1000 canvas units is ten times the knobRadius of 100, so the drag ends far outside the
        // knob's reach in each direction used here.
        e.position = canvas->CanvasToScreen(centre + direction * 1000.0f);
        stick->OnDrag(e);
    }

    ef::ui::UiSystem uiSystem{*rt};
    CameraController* camera = nullptr;
    ef::ui::Joystick* stick = nullptr;
};

TEST_F(LevelCameraTest, FreeLookStaysInsideTheBoundariesShrunkByTheMargins) {
    Play(2);
    const float startSize = size();
    camera->ButtonZoomSetCameraSize(true);
    EXPECT_EQ(follower()->targets[0].Get(), camera->go.Get())
        << "the camera follows the free-look point";
    EXPECT_EQ(follower()->updatePhase, ef::CameraUpdatePhase::LateUpdate);

    // Boundaries -20..20 and -5..15, margins of 4: the point keeps to -16..16 and -1..11.
    struct Leg {
        ef::Vec2 direction, corner;
    };
    // Each leg lasts 150 steps of 0.02 s, which is 3 s. The second leg is the longest: x goes from
    // 16 to -16, so the point must average more than 10 units a second to reach its corner.
    for (const Leg& leg :
         {Leg{{1, 1}, {16, 11}}, Leg{{-1, -1}, {-16, -1}}, Leg{{1, -1}, {16, -1}}}) {
        Hold(leg.direction);
        for (int i = 0; i < 150; ++i) {
            Steps(1);
            const ef::Vec2 p = point();
            // Checked after every step and without tolerance, so a point that overshoots and is
            // pulled back a step later fails too.
            ASSERT_TRUE(p.x >= -16 && p.x <= 16 && p.y >= -1 && p.y <= 11) << p.x << "," << p.y;
        }
        EXPECT_NEAR(point().x, leg.corner.x, 1e-4f);
        EXPECT_NEAR(point().y, leg.corner.y, 1e-4f);
    }
    EXPECT_LT(size(), startSize);
    EXPECT_NEAR(size(), camera->amountOfChangeCameraSize, 0.01f) << "9 s into a 10 s change";
}

TEST_F(LevelCameraTest, AReviveDuringFreeLookReturnsTheCameraToTheSteeredCharacter) {
    Play(2);
    // Ice is steered from here on, so the target expected below cannot be the fire character the
    // level started with.
    flow()->Swap();
    camera->ButtonZoomSetCameraSize(true);
    Seconds(2);
    const float zoomed = size();
    ASSERT_LT(zoomed, 5.0f);

    EventDispatcher::PostEvent(EventID::RevivePlayer, nullptr);
    // No step lies between the event and these checks: the handler has to switch the target, the
    // smoothness and the update phase before PostEvent returns.
    EXPECT_FALSE(camera->isIncrease);
    EXPECT_TRUE(camera->isBackSize);
    EXPECT_EQ(follower()->targets[0].Get(), &iceC()->gameObject());
    EXPECT_FLOAT_EQ(follower()->horizontalFollowSmoothness,
                    CameraController::kBackFollowSmoothness);
    EXPECT_FLOAT_EQ(follower()->verticalFollowSmoothness, CameraController::kBackFollowSmoothness);
    EXPECT_EQ(follower()->updatePhase, ef::CameraUpdatePhase::FixedUpdate);
    EXPECT_TRUE(ef::Camera::main()->gameObject().GetComponent<ef::CameraWindow2D>()->enabled());
    Seconds(1);
    EXPECT_GT(size(), zoomed) << "growing back towards the starting size";
    // 5 is the orthographicSize BuildLevel gives the camera, so growing back may reach the start
    // but not pass it.
    EXPECT_LE(size(), 5.0f);
}

TEST_F(LevelCameraTest, TheZoomButtonAgainStopsTheFirstChangeAndStartsFromTheCurrentSize) {
    Play(2);
    camera->ButtonZoomSetCameraSize(true);
    Seconds(1);
    const float reached = size();
    camera->ButtonZoomSetCameraSize(false);
    float last = reached;
    for (int i = 0; i < 100; ++i) {
        Steps(1);
        // If the shrinking still ran beside the growing, some step would end smaller than the one
        // before. Equal sizes are allowed.
        ASSERT_GE(size(), last) << "only the change back runs";
        last = size();
    }
    EXPECT_GT(last, reached);
}

TEST_F(LevelCameraTest, APauseFreezesTheFreeLook) {
    Play(2);
    camera->ButtonZoomSetCameraSize(true);
    Hold({1, 0});
    Steps(5);
    const ef::Vec2 before = point();
    const float sizeBefore = size();
    ef::Time::SetTimeScale(0);
    // The stick is still held to the right, so movement that ignored the time scale would show as
    // a changed point.
    Steps(20);
    EXPECT_EQ(point(), before);
    EXPECT_EQ(size(), sizeBefore);
}

TEST_F(LevelCameraTest, MarginsWiderThanTheLevelHoldThePointMidway) {
    Play(2);
    follower()->leftBoundary = -3;
    follower()->rightBoundary = 5;
    // With margins of 4 the limits are -3 + 4 = 1 and 5 - 4 = 1, which is also the middle of -3
    // and 5, so x goes from -10 to 1. The y of 3 lies within -1..11 and stays.
    EXPECT_EQ(camera->ClampToFreeLook({-10, 3}), (ef::Vec2{1, 3}));
}

// --- the framing rig --------------------------------------------------------------------------

class CameraRigTest : public LevelFlowFixture {
  protected:
    CameraRigTest() {
        GameConfig::SetCurrentLevel(2);
        rt->scenes().Register(50, "Rig", [this](ef::Scene& s) {
            ef::GameObject* rigObject = s.CreateGameObject("Rig");
            rigObject->transform().SetPosition({3, 0, 0});
            ef::GameObject* cam = s.CreateGameObject("Camera", &rigObject->transform());
            cam->AddComponent<ef::Camera>()->SetPixelSize(1600, 900);
            rig = rigObject->AddComponent<GroupFramingCamera>();
            // Without an edge buffer, and with a minimum of 1, the sizes expected below follow
            // from the targets' spread alone.
            rig->m_ScreenEdgeBuffer = 0;
            rig->m_MinSize = 1;
            for (ef::Vec3 at : {ef::Vec3{3, 0, 0}, ef::Vec3{3, 12, 0}, ef::Vec3{3 + 16, 6, 0},
                                ef::Vec3{3, 90, 0}}) {
                ef::GameObject* t = s.CreateGameObject("Target");
                t->transform().SetPosition(at);
                targets.push_back(t);
                rig->m_Targets.emplace_back(t);
            }
            // If this target counted, the average height would be (0 + 12 + 6 + 90) / 4 = 27
            // instead of 6.
            targets[3]->SetActive(false);
            return ef::Status{};
        });
        EXPECT_TRUE(rt->scenes().LoadSceneImmediate(50).ok());
        Steps(1);
    }
    GroupFramingCamera* rig = nullptr;
    std::vector<ef::GameObject*> targets;
};

TEST_F(CameraRigTest, FramesEveryActiveTargetAtTheirAverageHeight) {
    rig->SetStartPositionAndSize();
    const ef::Camera* cam = rig->m_Camera.Get();
    ASSERT_NE(cam, nullptr);
    EXPECT_EQ(rig->transform().position().x, 3) << "the rig keeps its own x";
    EXPECT_FLOAT_EQ(rig->transform().position().y, 6) << "the inactive target is left out";
    // 6 above and below, 16 to the side at an aspect of 16:9: the side decides (9).
    EXPECT_FLOAT_EQ(cam->orthographicSize, 9);
    // Heights 0 and 12 still average 6, but nothing stands to the side any more. Before, 16 / (16
    // / 9) = 9 outweighed the 6.
    targets[2]->SetActive(false);
    rig->SetStartPositionAndSize();
    EXPECT_FLOAT_EQ(cam->orthographicSize, 6) << "the height of the spread fits in the view";
}

TEST_F(CameraRigTest, FollowsSmoothlyEachPhysicsStep) {
    rig->SetStartPositionAndSize();
    targets[1]->transform().SetPosition({3, 24, 0});
    Steps(1);
    const float y1 = rig->transform().position().y;
    EXPECT_GT(y1, 6);
    // One step must start the move without finishing it: the rig goes from 6 towards 10 and has to
    // be strictly between them.
    EXPECT_LT(y1, 10);
    Seconds(2);
    EXPECT_NEAR(rig->transform().position().y, 10, 0.05f);  // (0 + 24 + 6) / 3
    // The target at 24 is 14 above the average of 10, more than the 9 the sideways target needs.
    EXPECT_NEAR(rig->m_Camera->orthographicSize, 14, 0.05f);
}

}  // namespace
}  // namespace ef::game::test
