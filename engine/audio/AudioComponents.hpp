#pragma once
// Registers the audio module's components with the scene-file loader: AudioSource. Call once at
// start-up.
#include "engine/scene/ComponentRegistry.hpp"

namespace ef {

void RegisterAudioComponents(ComponentRegistry& registry = ComponentRegistry::Global());

}  // namespace ef
