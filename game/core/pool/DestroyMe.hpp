#pragma once
// DestroyMe: destroys its object aliveTime seconds (scaled game time) after its first frame, or
// at once through pDie() (for animation events and buttons).
#include "engine/scene/Component.hpp"

namespace ef::game {

class DestroyMe : public ef::Component {
    EF_COMPONENT(DestroyMe)
  public:
    float aliveTime = 0;  // seconds

    void pDie();

    void Update() override;
    void VisitFields(ef::FieldVisitor& v) override;

  private:
    // Every frame re-requests the destruction aliveTime seconds ahead, and the earliest request
    // wins: the deadline is fixed by the first frame.
    double deadline_ = -1;  // seconds of scaled time since start; < 0 until the first frame
};

}  // namespace ef::game
