#pragma once
// The game's audio manager, added to the scenes that start the game's sound.

namespace ef {
class Scene;
}

namespace ef::game {

class AudioManager;

// Adds the game's audio manager to `scene`: laid out from the shipped sound manifest, on an
// object that survives scene loads, so the splash's "BG" plays on into the home screen. When a
// manager already lives across scenes it is the one answered and nothing is added. A manifest
// that does not load is logged and leaves the manager silent.
AudioManager* AddGameAudio(ef::Scene& scene);

}  // namespace ef::game
