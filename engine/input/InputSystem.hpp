#pragma once
// InputSystem: opens every frame by applying the input that arrived since the last one
// (Input::BeginFrame), before any other system reads input. It also owns the focus rule: when
// the window loses focus it pauses scaled time (Runtime::SetPaused) unless
// Input::PauseOnFocusLoss() is off, tells the components (OnApplicationFocus), and lifts the
// pause it made when the focus returns. A pause set by someone else is left alone.
//
// Construction resets the process-wide Input state, loads the input settings from ef::Prefs
// (when a store is installed) and registers with the runtime; destruction unregisters.
#include "engine/runtime/Runtime.hpp"

namespace ef {

class InputSystem final : public EngineSystem {
  public:
    // Runs before the interface canvas (UiSystem) and everything else.
    static constexpr int kOrder = -200;

    explicit InputSystem(Runtime& runtime);
    ~InputSystem() override;
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    void BeginFrame() override;

    bool pausedByFocusLoss() const { return pausedByFocusLoss_; }

  private:
    Runtime& runtime_;
    bool pausedByFocusLoss_ = false;
};

}  // namespace ef
