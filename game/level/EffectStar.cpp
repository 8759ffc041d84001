/*
 * Destroys its own object on the matching animation event and ignores other names.
 */
#include "game/level/EffectStar.hpp"

#include "engine/scene/GameObject.hpp"

namespace ef::game {

void EffectStar::PDie() {
    ef::GameObject::Destroy(&gameObject());
}

void EffectStar::OnAnimationEvent(std::string_view name) {
    if (name == "PDie") PDie();
}

}  // namespace ef::game
