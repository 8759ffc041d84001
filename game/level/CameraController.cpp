/*
 * Switches the camera follower between the steered character and a movable point, and eases the
 * camera size to match. The zoom button, the toggle key and a revive all end in
 * OnButtonCameraSizeClick, which reads isIncrease, updates the state flags, replaces the
 * follower's first target and restarts the size routine. Update then moves the point within the
 * allowed rectangle, and the follower tracks it. Awake has to come first, because it creates the
 * point and records the size to return to.
 */
#include "game/level/CameraController.hpp"

#include "engine/camera2d/CameraFollower2D.hpp"
#include "engine/camera2d/CameraWindow2D.hpp"
#include "engine/input/Input.hpp"
#include "engine/render/Camera.hpp"
#include "engine/scene/Fields.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/time/Time.hpp"
#include "engine/ui/Joystick.hpp"
#include "game/core/EventDispatcher.hpp"
#include "game/level/GameManager.hpp"

namespace ef::game {
namespace {

constexpr const char* kFreeLookPointName = "CAM FOLLOW OBJECT";

// `v` kept inside [lo, hi]; midway when the range is empty.
float ClampOrMid(float v, float lo, float hi) {
    // For example, boundaries 0 and 6 with margins of 4 give lo = 4 and hi = 2, and the result is
    // 3.
    if (lo > hi) return (lo + hi) * 0.5f;
    return v < lo ? lo : (v > hi ? hi : v);
}

// Only entry 0 is replaced; further targets in the list stay as they are.
void SetFirstTarget(ef::CameraFollower2D& follower, ef::GameObject* target) {
    if (follower.targets.empty())
        follower.targets.emplace_back(target);
    else
        follower.targets[0] = target;
}

}  // namespace

void CameraController::Awake() {
    ef::Scene* scene = gameObject().scene();
    ef::Camera* cam = ef::Camera::main();
    if (!followCamera && cam) followCamera = cam->gameObject().GetComponent<ef::CameraFollower2D>();
    // The boundaries come from the layout field, else from a follower found in the scene, else
    // from the camera's own follower.
    if (!_numericBoundaries) {
        if (scene) _numericBoundaries = scene->FindObjectOfType<ef::CameraFollower2D>(true);
        if (!_numericBoundaries) _numericBoundaries = followCamera;
    }
    // Read before anything here changes the size, since every return from free look uses this
    // value as its goal.
    primitiveCameraSize = cam ? cam->orthographicSize : 0;
    ef::GameObject* point = scene ? scene->CreateGameObject(kFreeLookPointName)
                                  : ef::GameObject::Create(kFreeLookPointName);
    // Starts the point at the centre of the view, on the z = 0 plane.
    if (point && cam) {
        const ef::Vec3 c = cam->transform().position();
        point->transform().SetPosition({c.x, c.y, 0});
    }
    go = point;
}

void CameraController::OnEnable() {
    EventDispatcher::RegisterListener(EventID::RevivePlayer,
                                      MakeListener(this, &CameraController::OnRevivePlayer));
}

void CameraController::OnDisable() {
    EventDispatcher::RemoveListener(EventID::RevivePlayer,
                                    MakeListener(this, &CameraController::OnRevivePlayer));
}

void CameraController::OnRevivePlayer() {
    // Set directly instead of through ButtonZoomSetCameraSize, with the same effect as passing
    // false: the flag must be down before the shared switch below reads it.
    isIncrease = false;
    OnButtonCameraSizeClick();
}

void CameraController::ButtonZoomSetCameraSize(bool value) {
    isIncrease = value;
    // A stop left over from earlier would end the new size change before its first step.
    if (value) stopCam = false;
    OnButtonCameraSizeClick();
}

ef::CameraFollower2D* CameraController::Follower() const {
    return followCamera.Get();
}
ef::CameraFollower2D* CameraController::Boundaries() const {
    ef::CameraFollower2D* b = _numericBoundaries.Get();
    return b ? b : Follower();
}

float CameraController::CameraSize() const {
    const ef::Camera* cam = ef::Camera::main();
    return cam ? cam->orthographicSize : 0;
}

void CameraController::SetCameraSize(float size) {
    if (ef::Camera* cam = ef::Camera::main()) cam->orthographicSize = size;
    // The follower keeps the view inside its boundaries by the same size.
    if (ef::CameraFollower2D* f = Follower()) f->orthoSize = size;
}

// Applies the state chosen in isIncrease. The point is moved to the steered character on every
// call, so free look starts from the character and not from where the last look ended. Without a
// character the point stays where it is.
void CameraController::OnButtonCameraSizeClick() {
    ef::GameObject* character = nullptr;
    if (ef::Scene* s = gameObject().scene())
        if (const GameManager* flow = s->FindObjectOfType<GameManager>(true))
            character = flow->fire ? flow->malePlayer.Get() : flow->femalePlayer.Get();
    TargetTransform = character;
    ef::GameObject* point = go.Get();
    if (point && character) {
        const ef::Vec3 p = character->transform().position();
        point->transform().SetPosition({p.x, p.y, 0});
    }
    const ef::Camera* cam = ef::Camera::main();
    cameraPos = cam ? cam->transform().position() : ef::Vec3{};

    ef::CameraFollower2D* follower = Follower();
    float goal = primitiveCameraSize;
    if (isIncrease) {
        // isEndBack is true only until the first free look, so lastCamPos is recorded once and
        // later uses leave it alone.
        if (isEndBack) {
            isEndBack = false;
            lastCamPos = cameraPos;
        }
        isBackSize = false;
        goal = amountOfChangeCameraSize;
        if (follower) {
            if (point) SetFirstTarget(*follower, point);
            // The point moves in Update, so following in LateUpdate sees the position of the same
            // frame.
            follower->updatePhase = ef::CameraUpdatePhase::LateUpdate;
        }
    } else {
        isBackSize = true;
        if (follower) {
            follower->horizontalFollowSmoothness = kBackFollowSmoothness;
            follower->verticalFollowSmoothness = kBackFollowSmoothness;
            if (ef::CameraWindow2D* window =
                    follower->gameObject().GetComponent<ef::CameraWindow2D>())
                window->SetEnabled(true);
            follower->updatePhase = ef::CameraUpdatePhase::FixedUpdate;
            // Without a character the follower keeps its present target instead of receiving null.
            if (character) SetFirstTarget(*follower, character);
        }
    }
    // The old routine must end first, or two of them would pull the size towards different goals.
    StopRoutine(camSizeCor);
    camSizeCor = StartRoutine(ChangeSize(goal));
    // Comes after the flags are set, because FreeLookOn is worked out from isEndBack and
    // isBackSize.
    ShowControls();
}

void CameraController::ShowControls() {
    if (ef::GameObject* c = freeLookControls.Get()) c->SetActive(FreeLookOn());
}

// A stick that is missing or inactive counts as resting. The keys count only while free look is
// on, and opposite keys cancel out to 0.
ef::Vec2 CameraController::LookInput() const {
    const ef::ui::Joystick* stick = singleJoystick.Get();
    const ef::Vec2 s = stick && stick->isActiveAndEnabled() ? stick->value() : ef::Vec2{};
    if (s.x != 0 || s.y != 0) return s;
    if (!FreeLookOn()) return {};
    const auto key = [](ef::Key k) { return ef::Input::GetKey(k) ? 1.0f : 0.0f; };
    return {key(kLookRight) - key(kLookLeft), key(kLookUp) - key(kLookDown)};
}

// Runs one step per frame. With the defaults, a frame of 0.02 s adds 0.002 to t, so going from
// size 6 to 4 first moves 0.2% of the remaining 2, to 5.996; the next frame moves 0.4% of what is
// left then.
ef::Routine CameraController::ChangeSize(float target) {
    float t = 0;
    while (t < duration && !stopCam) {
        const float dt = ef::Time::DeltaTime();
        // Each frame's step moves by what is left, so a paused frame (no game time) must not
        // move at all, or the change would carry on at time scale 0.
        if (dt > 0) {
            t += dt * speedMove;
            SetCameraSize(ef::Lerp(CameraSize(), target, duration > 0 ? t / duration : 1.0f));
        }
        co_await ef::NextFrame{};
    }
}

ef::Vec2 CameraController::ClampToFreeLook(ef::Vec2 p) const {
    const ef::CameraFollower2D* b = Boundaries();
    if (!b) return p;
    const float inf = INFINITY;
    // In both offsets x belongs to the lower side and y to the upper. Boundaries at -20 and 20
    // with margins of 4 allow -16 to 16, so 18 becomes 16. An unused side is infinite, so the
    // midway case arises only when both sides are in use.
    const float left = b->useLeftBoundary ? b->leftBoundary + offsetHorizontal.x : -inf;
    const float right = b->useRightBoundary ? b->rightBoundary - offsetHorizontal.y : inf;
    const float bottom = b->useBottomBoundary ? b->bottomBoundary + offsetVertical.x : -inf;
    const float top = b->useTopBoundary ? b->topBoundary - offsetVertical.y : inf;
    return {ClampOrMid(p.x, left, right), ClampOrMid(p.y, bottom, top)};
}

void CameraController::Update() {
    // The toggle key is ignored while the time scale is 0.
    if (ef::Input::GetKeyDown(kToggleKey) && ef::Time::TimeScale() > 0) ToggleFreeLook();
    // isIncrease starts out true, so the point is already kept inside the boundaries before the
    // first free look.
    if (!isIncrease) return;
    ef::GameObject* point = go.Get();
    if (!point) return;
    const ef::Vec2 input = LookInput();
    const ef::Vec3 at = point->transform().position();
    // Scaling by frame time keeps the speed independent of frame rate: at moveCamZoom 5, a 0.02 s
    // frame at full deflection moves the point 0.1 units.
    const float step = moveCamZoom * ef::Time::DeltaTime();
    const ef::Vec2 moved = ClampToFreeLook({at.x + input.x * step, at.y + input.y * step});
    point->transform().SetPosition({moved.x, moved.y, 0});
}

void CameraController::VisitFields(ef::FieldVisitor& v) {
    v.Field("_numericBoundaries", _numericBoundaries);
    v.Field("amountOfChangeCameraSize", amountOfChangeCameraSize);
    v.Field("duration", duration);
    v.Field("moveCamZoom", moveCamZoom);
    v.Field("offsetHorizontal", offsetHorizontal);
    v.Field("offsetVertical", offsetVertical);
    v.Field("followCamera", followCamera);
    v.Field("singleJoystick", singleJoystick);
    v.Field("speedMove", speedMove);
    v.Field("freeLookControls", freeLookControls);
}

}  // namespace ef::game
