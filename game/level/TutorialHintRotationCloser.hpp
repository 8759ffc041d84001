#pragma once
// TutorialHintRotationCloser: removes a hint once a level object (a lever) has been turned far
// enough: when the z part of tran's local rotation, as a rotation quaternion, exceeds 0.2 (about 23
// degrees counter-clockwise), this hint's object is deactivated.
#include "engine/scene/Component.hpp"
#include "engine/scene/GameObject.hpp"

namespace ef::game {

class TutorialHintRotationCloser final : public ef::Component {
    EF_COMPONENT(TutorialHintRotationCloser)
  public:
    static constexpr float kTurnedQuaternionZ = 0.2f;

    ef::Ref<ef::GameObject> tran;

    // The z part of the quaternion of a turn of `degrees` about z (angles folded to -180..180).
    static float QuaternionZ(float degrees);

    void Update() override;
    void VisitFields(ef::FieldVisitor& v) override;
};

}  // namespace ef::game
