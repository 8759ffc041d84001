#pragma once
// BeamEffects: what a light beam does to the object it ends on — a cold beam freezes water
// ("watter" with a FreezableWater), a warm one melts snow ("snow" with a MeltableSnow). An
// object that carries the tag without the component (plain water, a snow-looking wall) is an
// ordinary end: nothing happens.
#include <string_view>

#include "engine/physics/RaycastHit2D.hpp"

namespace ef::game {

struct BeamEffects {
    static constexpr std::string_view kMirrorTag = "guong";
    static constexpr std::string_view kReceiverTag = "pos";
    static constexpr std::string_view kWaterTag = "watter";
    static constexpr std::string_view kSnowTag = "snow";
    static constexpr std::string_view kChainTag = "xich";

    // Freezes or melts what `hit` fell on; true when it did either.
    static bool Apply(const ef::RaycastHit2D& hit, bool cold);
};

}  // namespace ef::game
