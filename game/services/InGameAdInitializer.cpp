/*
 * Sets the camera before calling Initialize, so the ad service already holds its view when
 * start-up is logged; a missing scene camera is not an error.
 */
#include "game/services/InGameAdInitializer.hpp"

#include "engine/render/Camera.hpp"
#include "engine/scene/Fields.hpp"
#include "game/services/InGameAdService.hpp"

namespace ef::game {

void InGameAdInitializer::VisitFields(ef::FieldVisitor& v) {
    v.Field("mainCamera", mainCamera);
}

void InGameAdInitializer::Start() {
    ef::Camera* camera = mainCamera.Get();
    if (!camera) camera = ef::Camera::main();
    InGameAdService::SetMainCamera(camera);
    InGameAdService::Initialize(InGameAdUserData{});
}

}  // namespace ef::game
