#include "game/core/pool/DelayDespawnVFX.hpp"

#include "engine/scene/Fields.hpp"
#include "engine/scene/GameObject.hpp"

namespace ef::game {

void DelayDespawnVFX::OnEnable() {
    // Re-enabling only the component (object still active) must not leave two countdowns.
    StopRoutine(pending_);
    pending_ = StartRoutine(DiableWithTime());
}

ef::Routine DelayDespawnVFX::DiableWithTime() {
    co_await ef::WaitSeconds{timeDelay};
    gameObject().SetActive(false);
}

void DelayDespawnVFX::VisitFields(ef::FieldVisitor& v) {
    v.Field("timeDelay", timeDelay);
}

}  // namespace ef::game
