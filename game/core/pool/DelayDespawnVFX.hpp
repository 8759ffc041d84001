#pragma once
// DelayDespawnVFX: deactivates its object timeDelay seconds (scaled game time) after each time
// it is enabled, which hands a pooled copy back to its pool.
#include "engine/scene/Component.hpp"

namespace ef::game {

class DelayDespawnVFX : public ef::Component {
    EF_COMPONENT(DelayDespawnVFX)
  public:
    float timeDelay = 3;  // seconds

    void OnEnable() override;
    void VisitFields(ef::FieldVisitor& v) override;

    // The delayed deactivation.
    ef::Routine DiableWithTime();

  private:
    ef::RoutineHandle pending_;
};

}  // namespace ef::game
