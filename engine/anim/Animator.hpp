#pragma once
// Animator: plays the states of an AnimatorController on its object and the children named by
// the clips' paths. The AnimationSystem advances it once per frame, after LateUpdate and the
// tweens, on scaled time (updateMode Normal, frozen at time scale 0) or real time
// (UnscaledTime). Runs are deterministic: the play head is a sum of frame times in double.
//
// One update: the play head moves by dt * speed * state speed; the events it passes fire (an
// event exactly at the start of a state fires on that state's first update); then the first
// transition whose conditions hold is taken (see AnimatorController); then the pose is applied.
// Entering a state (Play, a transition, enabling) applies its first pose at once.
//
// Enabling the component (or its object) restarts the default state with every parameter at its
// default, so a pooled object that is reused plays from the beginning again.
//
// Layout fields (scene and prefab files, RegisterAnimComponents): controllerFile (a clip file
// with a controller, relative to the content folder, "anim/falling_rock.json"; read once per
// path and shared by every animator naming it, and applied when the animator is first enabled
// without a controller; a file that does not load is logged with its problem and leaves the
// animator without states), speed, updateMode (0 Normal, 1 UnscaledTime).
//
// Events go to the IAnimationEventReceiver components of this object; an event with no receiver
// is reported once per name. Unknown state or parameter names are reported with the name and
// change nothing.
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.hpp"
#include "engine/anim/ClipBinding.hpp"
#include "engine/scene/Component.hpp"

namespace ef {

struct AnimatorStateInfo {
    std::string name;
    float normalizedTime = 0;  // 1 = one full play of the clip; keeps growing past 1
    float length = 0;          // seconds of the clip at speed 1
    float speed = 1;           // the state's speed multiplier
    bool loop = false;
    bool IsName(std::string_view n) const { return name == n; }
};

class Animator : public Component {
    EF_COMPONENT(Animator)
  public:
    float speed = 1;  // multiplier on every state, >= 0
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
    std::string controllerFile;  // content-relative; gives the controller when first enabled

    void SetController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* controller() const { return controller_.get(); }

    // Enters the state from its start, unless it is already the current state.
    void Play(std::string_view stateName);
    // Enters the state at a normalized time (0 = start, 1 = end), restarting it if current.
    void Play(std::string_view stateName, float normalizedTime);
    bool HasState(std::string_view stateName) const;

    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);

    // A state is current (false only without a controller or states).
    bool hasState() const { return state_ >= 0; }
    AnimatorStateInfo GetCurrentStateInfo() const;

    // Moves the play head by dt seconds of the chosen clock (the AnimationSystem calls this).
    void Advance(float dt);

    void OnEnable() override;
    void OnDisable() override;
    void VisitFields(FieldVisitor& v) override;

  private:
    std::string Owner() const;
    void Reset();
    void Enter(int state, float normalizedTime);
    void ApplyPose();
    bool TryTransition(double from, double to);
    bool ConditionsHold(size_t transition) const;
    int Param(std::string_view name, AnimatorParameterType type, const char* what) const;

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<char> values_;  // per parameter: bool value or trigger set
    // Per transition: parameter indices of its conditions (-1 for an unknown one).
    std::vector<std::vector<int>> conditionParams_;
    std::vector<ClipBinding> bindings_;  // per state, bound on first entry
    int state_ = -1;
    double time_ = 0;            // seconds into the current state
    bool includeStart_ = false;  // events at the entry time fire on the next update
    uint64_t serial_ = 0;        // bumped on every state entry
    std::set<std::string, std::less<>> unheardEvents_;
};

}  // namespace ef
