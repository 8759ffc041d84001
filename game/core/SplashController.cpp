/*
 * Requests scene 1 from the engine's scene manager, if one exists.
 */
#include "game/core/SplashController.hpp"

#include "engine/scene/SceneManager.hpp"

namespace ef::game {

void SplashController::DoJoinGame() {
    if (ef::SceneManager* sm = ef::SceneManager::Instance()) sm->LoadScene(1);
}

}  // namespace ef::game
