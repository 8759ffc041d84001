#pragma once
// ArenaScene: builds the scene "StickClashModeScene" (registered by name in the game's build
// list): the arena background, the four fighters on their skeletons with their shadows and
// upgrade sparkles, the rules, the audio, and the interface canvas (HUD, upgrade panel, step
// markers, health bars, info boxes, reward box, result panel, coin request popup, coin
// fly-in). The layout is the scene's: canvas units of a 1920 × 1080 reference, world units for
// the fighters.
#include "engine/core/Result.hpp"

namespace ef {
class Scene;
}

namespace ef::game {

ef::Status BuildArenaScene(ef::Scene& scene);

}  // namespace ef::game
