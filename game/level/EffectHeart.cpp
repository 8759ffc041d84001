/*
 * The animation event and a direct call advance the same counter towards the removal.
 */
#include "game/level/EffectHeart.hpp"

#include "engine/scene/GameObject.hpp"

namespace ef::game {

void EffectHeart::pEnd() {
    if (++round == kLoops) ef::GameObject::Destroy(&gameObject());
}

void EffectHeart::OnAnimationEvent(std::string_view name) {
    if (name == "pEnd") pEnd();
}

}  // namespace ef::game
