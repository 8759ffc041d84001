#pragma once
// Component: the base of every behaviour attached to a GameObject.
//
// Lifecycle, the one order the game relies on (the frame loop in engine/runtime drives it):
//
//   creation      Awake()      once, when the component first exists on an object that is active
//                              in the hierarchy (for an inactive object: when it first becomes
//                              active). While a scene is being built from a file, every Awake
//                              runs after the whole scene exists, in creation order.
//                 OnEnable()   right after Awake, and every time the component becomes enabled
//                              and its object active in the hierarchy.
//   first update  Start()      once, before the component's first FixedUpdate or Update, and
//                              after every object of a loading scene has been created.
//   physics step  FixedUpdate()  every fixed step (Time::FixedDeltaTime(), 0.02 s), then the
//                              physics step, then the contact handlers (enter / stay / exit;
//                              stay every step while touching), then routines waiting for
//                              NextFixedStep. A frame runs zero or more fixed steps.
//   frame         Update(), then routines (WaitSeconds, WaitRealSeconds, WaitUntil, NextFrame),
//                 then LateUpdate(), then tweens and animation, then rendering (visibility
//                 callbacks).
//   disable       OnDisable()  when the component is disabled or its object deactivated;
//                              deactivating an object also stops every routine of its components.
//   destroy       OnDestroy()  at the end of the frame in which Destroy() was called (after
//                              OnDisable if it was enabled). Refs read null afterwards.
//
// Handlers of objects added during a loop run from the next pass of that loop; objects destroyed
// during a loop stay valid until the end of the frame, so loops never see freed memory.
#include <functional>
#include <string>
#include <string_view>

#include "engine/scene/Object.hpp"
#include "engine/time/Routine.hpp"

namespace ef {

class GameObject;
class Transform;
class Scene;
class FieldVisitor;
class Collider2D;
struct Collision2D;

class Component : public Object {
  public:
    ~Component() override;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const;

    // The class name used by scene files and logs ("GameManager").
    virtual const char* TypeName() const = 0;
    // Declares the fields that layouts (scene and prefab files) may set, by their own names.
    virtual void VisitFields(FieldVisitor&) {}

    // Routines: C++20 coroutines owned by this component (see engine/time/Routine.hpp).
    // The routine runs at once until its first wait.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();
    // Calls fn after `seconds` of scaled game time (or real time); cancel with StopRoutine.
    RoutineHandle Invoke(std::function<void()> fn, float seconds);
    RoutineHandle InvokeRealtime(std::function<void()> fn, float seconds);

    // Lifecycle and message handlers. Public so that engine systems can dispatch them.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    virtual void OnCollisionEnter2D(const Collision2D&) {}
    virtual void OnCollisionStay2D(const Collision2D&) {}
    virtual void OnCollisionExit2D(const Collision2D&) {}
    virtual void OnTriggerEnter2D(Collider2D&) {}
    virtual void OnTriggerStay2D(Collider2D&) {}
    virtual void OnTriggerExit2D(Collider2D&) {}

    virtual void OnBecameVisible() {}
    virtual void OnBecameInvisible() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}

    // Engine bookkeeping; not for game code.
    bool awoken() const { return awoken_; }
    bool started() const { return started_; }

  protected:
    Component() = default;

  private:
    friend class GameObject;
    friend class Scene;
    friend class Runtime;
    void RunAwakeAndEnable();  // on activation
    void RunStart();
    void RunDisable();  // paired with the last OnEnable
    void RunDestroy();

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableCalled_ = false;  // OnEnable ran and OnDisable has not yet
    bool destroyCalled_ = false;
    // Some component may have become ready to start (woken, enabled, or its object activated)
    // since the runtime last found none: it looks for them only then, not on every pass.
    static inline bool startsMaybePending_ = true;
};

}  // namespace ef

// Declares TypeName() for a component class; the string is the class name in scene files.
#define EF_COMPONENT(T)                             \
  public:                                           \
    static constexpr const char* StaticTypeName() { \
        return #T;                                  \
    }                                               \
    const char* TypeName() const override {         \
        return #T;                                  \
    }
