/*
 * Hides its own object once the watched object has turned far enough.
 */
#include "game/level/TutorialHintRotationCloser.hpp"

#include <cmath>

#include "engine/scene/Fields.hpp"

namespace ef::game {

// Wraps the angle into (-180, 180], then takes the sine of half of it: 270 becomes -90 and gives
// about -0.707.
float TutorialHintRotationCloser::QuaternionZ(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d > 180) d -= 360;
    if (d <= -180) d += 360;
    return std::sin(d * 3.14159265f / 360.0f);
}

void TutorialHintRotationCloser::Update() {
    const ef::GameObject* watched = tran.Get();
    if (watched && QuaternionZ(watched->transform().localRotation()) > kTurnedQuaternionZ)
        gameObject().SetActive(false);
}

void TutorialHintRotationCloser::VisitFields(ef::FieldVisitor& v) {
    v.Field("tran", tran);
}

}  // namespace ef::game
