/*
 * Keeps the ad state in static members that outlive scenes, until ResetStatics returns them to
 * their starting values.
 */
#include "game/services/InGameAdService.hpp"

#include "engine/core/Log.hpp"
#include "engine/render/Camera.hpp"
#include "engine/scene/GameObject.hpp"

namespace ef::game {

void InGameAdService::SetMainCamera(ef::Camera* camera) {
    camera_ = camera;
    if (camera) log::Debugf("in-game ads: camera \"{}\"", camera->gameObject().name);
}

void InGameAdService::Initialize(const InGameAdUserData& user) {
    user_ = user;
    // Repeated calls replace the user data but log only the first time.
    if (!initialized_)
        log::Info("in-game ads: initialized (no placement network on this platform)");
    initialized_ = true;
}

void InGameAdService::ResetStatics() {
    camera_ = nullptr;
    initialized_ = false;
    user_ = {};
}

}  // namespace ef::game
