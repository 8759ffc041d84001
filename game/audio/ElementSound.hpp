#pragma once
// ElementSound: the rule for a level element's own sound (saws, wheels, orbiting hazards,
// scrolling textures, springs): it may sound only while the element is on screen and the stored
// effects volume is exactly 1. Any other volume (0.5 from a slider, say) keeps element sounds
// silent while Shot effects still play at that volume.
#include "engine/audio/AudioSource.hpp"

namespace ef::game {

class ElementSound {
  public:
    static bool MayPlay(bool onScreen);
    // Enables or disables an element's source. A re-enabled source set to play on awake starts
    // again, as it did when it first woke: disabling stopped it.
    static void SetSourceEnabled(ef::AudioSource& source, bool enabled);
};

}  // namespace ef::game
