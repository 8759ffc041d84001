/*
 * Passes each frame's two time steps to the shared TweenManager and empties it on destruction.
 */
#include "engine/tween/TweenSystem.hpp"

#include "engine/tween/TweenManager.hpp"

namespace ef {

TweenSystem::~TweenSystem() {
    TweenManager::Instance().Clear();
}

void TweenSystem::LateFrame(float dt, float unscaledDt) {
    TweenManager::Instance().Update(dt, unscaledDt);
}

}  // namespace ef
