/*
 * Adds AudioSource to the registry passed in, the global one by default.
 */
#include "engine/audio/AudioComponents.hpp"

#include "engine/audio/AudioSource.hpp"

namespace ef {

void RegisterAudioComponents(ComponentRegistry& registry) {
    registry.Register<AudioSource>();
}

}  // namespace ef
