/*
 * Passes a beam's hit on to what it struck: a cold beam freezes water and any other beam marks
 * snow for melting.
 */
#include "game/elements/BeamEffects.hpp"

#include "engine/core/Log.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/scene/GameObject.hpp"
#include "game/elements/FreezableWater.hpp"
#include "game/elements/MeltableSnow.hpp"

namespace ef::game {

// Answers true only if the tag suits the beam and the object carries the matching component. An
// empty hit has to be refused first, as its collider is dereferenced next.
bool BeamEffects::Apply(const ef::RaycastHit2D& hit, bool cold) {
    if (!hit) return false;
    ef::GameObject& object = hit.collider->gameObject();
    const std::string_view tag = hit.tag();
    if (cold && tag == kWaterTag) {
        if (auto* water = object.GetComponent<FreezableWater>()) {
            // Logged only while the water is not yet frozen, though Freeze is called on each hit.
            if (!water->dongbang) ef::log::Debug("Dong bang");
            water->Freeze(true);
            return true;
        }
    } else if (!cold && tag == kSnowTag) {
        if (auto* snow = object.GetComponent<MeltableSnow>()) {
            snow->tanbang = true;
            return true;
        }
    }
    return false;
}

}  // namespace ef::game
