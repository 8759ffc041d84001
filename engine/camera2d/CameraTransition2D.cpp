#include "engine/camera2d/CameraTransition2D.hpp"

#include "engine/core/Math.hpp"
#include "engine/time/Time.hpp"

namespace ef {

void CameraTransition2D::TransitionExit() {
    if (running_) return;
    running_ = true;
    elapsed_ = 0;
    progress_ = 0;
    if (exitDuration <= 0) Finish();
}

void CameraTransition2D::Advance(float dt) {
    if (!running_) return;
    elapsed_ += dt;
    // Sums of frame times land a hair short of the duration; that counts as there.
    if (elapsed_ + 1e-6 >= exitDuration) {
        Finish();
        return;
    }
    progress_ = Clamp01(float(elapsed_ / exitDuration));
}

void CameraTransition2D::Finish() {
    running_ = false;
    progress_ = 1;
    // Copied: the handler may load a scene or set another handler.
    if (auto fn = onExitTransitionEnded) fn();
}

void CameraTransition2D::Update() {
    Advance(useUnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime());
}

}  // namespace ef
