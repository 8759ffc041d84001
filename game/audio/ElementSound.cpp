/*
 * Decides when element sounds may play and switches their sources on and off.
 */
#include "game/audio/ElementSound.hpp"

#include "game/audio/AudioManager.hpp"

namespace ef::game {

bool ElementSound::MayPlay(bool onScreen) {
    return onScreen && AudioManager::sfxVolume() == 1.0f;
}

void ElementSound::SetSourceEnabled(ef::AudioSource& source, bool enabled) {
    // Read before the switch, so enabling an already enabled source does not restart it.
    const bool wasEnabled = source.enabled();
    source.SetEnabled(enabled);
    if (enabled && !wasEnabled && source.playOnAwake && source.isActiveAndEnabled() &&
        !source.isPlaying())
        source.Play();
}

}  // namespace ef::game
