/*
 * Narrows the carrying platform to the fire character by tag; a collision without an object is not
 * carried.
 */
#include "game/elements/FireCarryingPlatform.hpp"

#include "engine/physics/Collision2D.hpp"
#include "engine/scene/GameObject.hpp"

namespace ef::game {

bool FireCarryingPlatform::Carries(const ef::Collision2D& collision) const {
    return collision.gameObject && collision.gameObject->tag == "Player";
}

}  // namespace ef::game
