#pragma once
// CameraTransition2D: the camera's exit transition, a timed cover of the screen played before
// an animated scene load. TransitionExit() runs progress from 0 (nothing covered) to 1 (fully
// covered) over exitDuration seconds, on real time by default (a load may start while the game
// is paused at time scale 0), then calls onExitTransitionEnded once. This component only keeps
// time; the rendering module draws the cover from progress(). Progress stays at 1 afterwards,
// until the scene (and with it this camera) is replaced.
//
// The clock is this component's Update: a transition on an inactive camera object does not
// advance.
#include <functional>

#include "engine/scene/Component.hpp"

namespace ef {

class CameraTransition2D : public Component {
    EF_COMPONENT(CameraTransition2D)
  public:
    float exitDuration = 0.5f;  // seconds
    bool useUnscaledTime = true;
    std::function<void()> onExitTransitionEnded;

    // Starts the exit transition; a call while one runs is ignored.
    void TransitionExit();
    bool isTransitioning() const { return running_; }
    // 0..1, linear in time; the drawing may ease it.
    float progress() const { return progress_; }

    // Moves the transition on by dt seconds (Update does this each frame).
    void Advance(float dt);
    void Update() override;

  private:
    void Finish();

    float progress_ = 0;
    double elapsed_ = 0;  // seconds
    bool running_ = false;
};

}  // namespace ef
