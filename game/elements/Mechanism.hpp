#pragma once
// Mechanism: what the level's mechanisms (buttons, gates, levers, elevators, moving platforms)
// share — stepping an object towards an anchor at a fixed speed, detaching anchors so they stay
// put in the world while the mechanism moves, and refusing a map object whose required
// references are missing.
#include <initializer_list>
#include <string_view>
#include <utility>

#include "engine/core/Math.hpp"
#include "engine/core/Result.hpp"
#include "engine/scene/GameObject.hpp"

namespace ef {
struct MapObjectInfo;
}

namespace ef::game {

struct Mechanism {
    // World units per second a gate, a cap or a platform travels unless the element names
    // another speed.
    static constexpr float kMoveSpeed = 1.0f;

    // Moves `o` towards `anchor`'s world position in the plane by at most `maxDistance` world
    // units, keeping its own z. Nothing when either is missing.
    static void StepTowards(ef::GameObject* o, const ef::GameObject* anchor, float maxDistance);
    // The one-unit-per-second step of this frame (scaled time).
    static void StepTowards(ef::GameObject* o, const ef::GameObject* anchor);
    // Distance in the plane between two objects' world positions; 0 when either is missing.
    static float PlaneDistance(const ef::GameObject* a, const ef::GameObject* b);
    // Takes an anchor out of its parent, keeping its world pose. Nothing without one.
    static void Detach(ef::GameObject* anchor);

    // Refuses a map object whose required references are unset: one message that starts with
    // info.where and names the first missing property. `refs` pairs a field name with its
    // reference.
    static ef::Status Require(
        const ef::MapObjectInfo& info,
        std::initializer_list<std::pair<std::string_view, const ef::RefBase*>> refs);
};

}  // namespace ef::game
