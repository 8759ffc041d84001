#pragma once
// CameraController: the level camera's free look. The zoom button (ButtonZoomSetCameraSize)
// hands the camera follower a free-look point ("CAM FOLLOW OBJECT") that the free-look joystick
// moves inside the follower's numeric boundaries shrunk by the margins, and changes the camera
// size to amountOfChangeCameraSize; the button again with false, or any revive (RevivePlayer),
// gives the camera back to the steered character at the size it had at creation.
//
// The size change creeps: each frame t grows by the frame time × speedMove, and the size moves
// towards its goal by t / duration of what is left, until t reaches duration (10 s of scaled time
// with the defaults). Free look and the size change run on scaled time, so both stop while the
// game is paused.
//
// The level interface's zoom button toggles free look (ToggleFreeLook; the key Z does the same)
// and, while it is on, shows `freeLookControls` (the free-look stick, dragged with a finger or
// the mouse); the keys I, J, K and L look up, left, down and right as the stick does.
//
// Boundaries: a margin applies only to a boundary the follower uses; where the margins leave no
// room between two boundaries, the point is held midway between them.
#include "engine/core/Math.hpp"
#include "engine/input/Key.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/time/Routine.hpp"

namespace ef {
class CameraFollower2D;
namespace ui {
class Joystick;
}
}  // namespace ef

namespace ef::game {

class CameraController final : public ef::Component {
    EF_COMPONENT(CameraController)
  public:
    static constexpr float kBackFollowSmoothness = 0.2f;  // seconds, back on the character
    static constexpr ef::Key kToggleKey = ef::Key::Z;
    static constexpr ef::Key kLookUp = ef::Key::I, kLookLeft = ef::Key::J, kLookDown = ef::Key::K,
                             kLookRight = ef::Key::L;

    ef::Ref<ef::CameraFollower2D> _numericBoundaries;  // the follower carrying the boundaries
    float amountOfChangeCameraSize = 4;                // camera size in free look (half height)
    ef::Vec3 cameraPos{};                              // camera when the button was last used
    ef::RoutineHandle camSizeCor;                      // the running size change
    float duration = 1;                                // see the size change above
    ef::Ref<ef::GameObject> go;                        // the free-look point
    bool isBackSize = false;                           // the camera is back on the character
    bool isEndBack = true;                             // no free look has started yet
    bool isIncrease = true;                            // free look is on
    ef::Vec3 lastCamPos{};                             // camera when free look first started
    float moveCamZoom = 0;            // layout: world units per second at full deflection
    ef::Vec2 offsetHorizontal{4, 4};  // margins inside the left and right boundary
    ef::Vec2 offsetVertical{4, 4};    // margins inside the bottom and top boundary
    float primitiveCameraSize = 0;    // the camera size at creation
    ef::Ref<ef::CameraFollower2D> followCamera;  // layout (default: the main camera's follower)
    ef::Ref<ef::ui::Joystick> singleJoystick;    // layout: the free-look joystick
    float speedMove = 0.1f;                      // pace of a size change
    bool stopCam = false;                        // stops a running size change
    ef::Ref<ef::GameObject> TargetTransform;     // the steered character at the last button use
    ef::Ref<ef::GameObject> freeLookControls;    // layout: shown while free look is on

    void ButtonZoomSetCameraSize(bool value);
    // Whether the camera follows the free-look point (the zoom button was used and not undone).
    bool FreeLookOn() const { return !isEndBack && !isBackSize; }
    void ToggleFreeLook() { ButtonZoomSetCameraSize(!FreeLookOn()); }
    void OnButtonCameraSizeClick();
    // The free-look point's allowed rectangle's clamp of `p` (margins inside the boundaries).
    ef::Vec2 ClampToFreeLook(ef::Vec2 p) const;
    // The main camera's current size (half height).
    float CameraSize() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void VisitFields(ef::FieldVisitor& v) override;

  private:
    void OnRevivePlayer();
    void ShowControls();
    // The stick's deflection, or the look keys' when the stick rests.
    ef::Vec2 LookInput() const;
    void SetCameraSize(float size);
    ef::Routine ChangeSize(float target);
    ef::CameraFollower2D* Follower() const;
    ef::CameraFollower2D* Boundaries() const;
};

}  // namespace ef::game
