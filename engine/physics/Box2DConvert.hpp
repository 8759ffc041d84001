#pragma once
// Conversions between our types and Box2D's, for the physics module's own sources only.
#include <box2d/box2d.h>

#include "engine/core/Math.hpp"
#include "engine/physics/Rigidbody2D.hpp"

namespace ef::physics_detail {

inline b2Vec2 B(Vec2 v) {
    return {v.x, v.y};
}
inline Vec2 V(const b2Vec2& v) {
    return {v.x, v.y};
}

inline b2BodyType ToBox2D(RigidbodyType2D t) {
    switch (t) {
        case RigidbodyType2D::Dynamic:
            return b2_dynamicBody;
        case RigidbodyType2D::Kinematic:
            return b2_kinematicBody;
        case RigidbodyType2D::Static:
            return b2_staticBody;
    }
    return b2_staticBody;
}

}  // namespace ef::physics_detail
