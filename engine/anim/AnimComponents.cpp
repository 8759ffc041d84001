/*
 * Adds Animator to the passed registry, making it available to scene loading.
 */
#include "engine/anim/AnimComponents.hpp"

#include "engine/anim/Animator.hpp"

namespace ef {

void RegisterAnimComponents(ComponentRegistry& registry) {
    registry.Register<Animator>();
}

}  // namespace ef
