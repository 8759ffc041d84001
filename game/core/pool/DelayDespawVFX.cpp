#include "game/core/pool/DelayDespawVFX.hpp"

#include "engine/scene/Fields.hpp"
#include "engine/scene/GameObject.hpp"

namespace ef::game {

void DelayDespawVFX::OnEnable() {
    // Re-enabling only the component (object still active) must not leave two countdowns.
    StopRoutine(pending_);
    pending_ = StartRoutine(DiableWithTime());
}

ef::Routine DelayDespawVFX::DiableWithTime() {
    co_await ef::WaitSeconds{timeDelay};
    gameObject().SetActive(false);
}

void DelayDespawVFX::VisitFields(ef::FieldVisitor& v) {
    v.Field("timeDelay", timeDelay);
}

}  // namespace ef::game
