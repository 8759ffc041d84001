/*
 * Turns water into ice over several frames. Freeze just sets or clears dongbang; while it is set,
 * Update shows the ice and watches its scale until the water can be switched off.
 */
#include "game/elements/FreezableWater.hpp"

#include "engine/core/Log.hpp"
#include "engine/scene/Fields.hpp"
#include "game/elements/ElementLevel.hpp"
#include "game/elements/Mechanism.hpp"
#include "game/level/OperatedElements.hpp"

namespace ef::game {

void FreezableWater::VisitFields(ef::FieldVisitor& v) {
    v.Field("snow", snow);
    v.Field("snowScaleMax", snowScaleMax, {0.01, 100, ""});
}

void FreezableWater::Freeze(bool b) {
    // Logged on a change only, since the beams repeat the call every frame.
    if (b != dongbang) ef::log::Debugf("FreezableWater {}: freezing {}", gameObject().name, b);
    dongbang = b;
}

void FreezableWater::Start() {
    Mechanism::Detach(snow.Get());
}

void FreezableWater::Update() {
    if (!dongbang) return;
    ef::GameObject* ice = snow.Get();
    if (!ice) return;
    OperatedElements::Note(TypeName());
    // Read before showing it: showing restarts the ice's growth clip.
    const float scale = ice->transform().localScale().x;
    if (!ice->activeSelf()) ice->SetActive(true);
    // At the default limit of 1, a scale of 0.98 keeps the freezing on and 1.0 ends it. A
    // Freeze(false) before that stops this check but does not hide the ice.
    if (scale >= snowScaleMax) {
        dongbang = false;
        gameObject().SetActive(false);
    }
}

ef::Status FreezableWater::OnBuiltFromMap(const ef::MapObjectInfo& info) {
    return ElementLevel::Required(info, "snow", snow);
}

}  // namespace ef::game
