/*
 * Asks CoreServices once, in Start, and on a no destroys the whole object.
 */
#include "game/core/InGameAdLayerGuard.hpp"

#include "engine/scene/GameObject.hpp"
#include "game/core/CoreServices.hpp"

namespace ef::game {

void InGameAdLayerGuard::Start() {
    if (!CoreServices::Get().UseAIG()) ef::GameObject::Destroy(&gameObject());
}

}  // namespace ef::game
