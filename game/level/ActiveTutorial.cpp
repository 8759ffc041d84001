/*
 * Compares the watched object's local turn with a fixed threshold each frame and hides the hint
 * once it is passed.
 */
#include "game/level/ActiveTutorial.hpp"

#include <cmath>

#include "engine/scene/Fields.hpp"

namespace ef::game {

float ActiveTutorial::QuaternionZ(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    // Folding keeps clockwise turns negative: 300 degrees becomes -60 and gives -0.5, where the
    // unfolded angle would give +0.5 and count as turned.
    if (d > 180) d -= 360;
    if (d <= -180) d += 360;
    return std::sin(d * 3.14159265f / 360.0f);
}

void ActiveTutorial::Update() {
    const ef::GameObject* watched = tran.Get();
    if (watched && QuaternionZ(watched->transform().localRotation()) > kTurnedQuaternionZ)
        gameObject().SetActive(false);
}

void ActiveTutorial::VisitFields(ef::FieldVisitor& v) {
    v.Field("tran", tran);
}

}  // namespace ef::game
