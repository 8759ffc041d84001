/*
 * The animation event and a direct call both end in the same Destroy.
 */
#include "game/level/EfectStar.hpp"

#include "engine/scene/GameObject.hpp"

namespace ef::game {

void EfectStar::PDie() {
    ef::GameObject::Destroy(&gameObject());
}

void EfectStar::OnAnimationEvent(std::string_view name) {
    if (name == "PDie") PDie();
}

}  // namespace ef::game
