/*
 * Hands its object to DontDestroyOnLoad in Awake, with no later step needed.
 */
#include "game/core/KeepAcrossScenes.hpp"

#include "engine/scene/GameObject.hpp"

namespace ef::game {

void KeepAcrossScenes::Awake() {
    ef::GameObject::DontDestroyOnLoad(&gameObject());
}

}  // namespace ef::game
