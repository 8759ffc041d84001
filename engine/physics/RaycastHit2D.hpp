#pragma once
// The answer of a ray cast or line cast: the first shape met, or nothing (reads false).
#include <string_view>

#include "engine/core/Math.hpp"

namespace ef {

class Collider2D;
class Rigidbody2D;
class Transform;

struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Rigidbody2D* rigidbody = nullptr;  // the collider's body; nullptr when static
    Transform* transform = nullptr;    // the collider's object's transform
    Vec2 point;                        // world position where the ray meets the shape
    Vec2 normal;                       // unit surface normal there, facing the ray
    float distance = 0;                // metres from the origin
    float fraction = 0;                // distance / the cast's length

    explicit operator bool() const { return collider != nullptr; }
    // The tag of the object the hit collider is on ("Ground", "guong", ...); "" without a hit.
    std::string_view tag() const;
};

}  // namespace ef
