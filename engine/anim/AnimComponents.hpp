#pragma once
// Registers the animation module's components with the scene-file loader: Animator (its
// controller named by a clip file). Call once at start-up.
#include "engine/scene/ComponentRegistry.hpp"

namespace ef {

void RegisterAnimComponents(ComponentRegistry& registry = ComponentRegistry::Global());

}  // namespace ef
