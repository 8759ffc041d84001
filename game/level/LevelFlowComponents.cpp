/*
 * Registers eight component types in the registry passed in, which is the global one unless the
 * caller gives another. A new level-flow component needs its include and its own Register line
 * here to join them.
 */
#include "game/level/LevelFlowComponents.hpp"

#include "game/level/CameraController.hpp"
#include "game/level/DestroyLv.hpp"
#include "game/level/EfectStar.hpp"
#include "game/level/EffectHeart.hpp"
#include "game/level/GameManager.hpp"
#include "game/level/LevelManager.hpp"
#include "game/level/TerrainController.hpp"
#include "game/level/cameraControll.hpp"

namespace ef::game {

void RegisterLevelFlowComponents(ef::ComponentRegistry& registry) {
    registry.Register<GameManager>();
    registry.Register<LevelManager>();
    registry.Register<TerrainController>();
    registry.Register<CameraController>();
    registry.Register<cameraControll>();
    registry.Register<DestroyLv>();
    registry.Register<EfectStar>();
    registry.Register<EffectHeart>();
}

}  // namespace ef::game
