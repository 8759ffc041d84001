/*
 * Keeps one flag up to date from the physics contact callbacks by testing the other object's
 * layer; a contact without a game object leaves it unchanged.
 */
#include "game/level/BoxDetector.hpp"

#include "engine/physics/Collision2D.hpp"
#include "engine/scene/GameObject.hpp"

namespace ef::game {

void BoxDetector::OnCollisionEnter2D(const ef::Collision2D& collision) {
    if (collision.gameObject && collision.gameObject->layer == kBoxLayer) isCollisionBox = true;
}

void BoxDetector::OnCollisionExit2D(const ef::Collision2D& collision) {
    if (collision.gameObject && collision.gameObject->layer == kBoxLayer) isCollisionBox = false;
}

}  // namespace ef::game
