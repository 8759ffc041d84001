/*
 * Fills one component registry in a single pass: the engine's interface and skeleton components
 * first, then the page manager and panels, then the level's own types. It keeps no state and hands
 * the same registry to each step, so the result depends only on the registry given.
 */
#include "game/level/LevelUiComponents.hpp"

#include "engine/anim/SkeletonSystem.hpp"
#include "engine/ui/UiComponents.hpp"
#include "game/core/UIManager.hpp"
#include "game/core/UIPanel.hpp"
#include "game/level/ActiveTutorial.hpp"
#include "game/level/ButtonFollow.hpp"
#include "game/level/ButtonTutorials.hpp"
#include "game/level/Controlinking.hpp"
#include "game/level/GamePlayCanvasController.hpp"
#include "game/level/GameTutorial.hpp"
#include "game/level/LetterSlotController.hpp"
#include "game/level/PressHandler.hpp"
#include "game/level/TextData.hpp"
#include "game/level/Tutorial01.hpp"
#include "game/level/TweenAnimation.hpp"
#include "game/level/UiConfetti.hpp"
#include "game/level/VictoryPanel.hpp"
#include "game/level/VictoryPopup.hpp"
#include "game/level/WordCompletedController.hpp"
#include "game/level/touchButton.hpp"

namespace ef::game {

// A caller may pass a registry of its own, and then the global one stays untouched, because the
// two engine helpers receive the same reference. A new component that the level's page files are
// to name needs its include above and a Register line here.
void RegisterLevelUiComponents(ef::ComponentRegistry& registry) {
    ef::ui::RegisterUiComponents(registry);
    ef::RegisterSkeletonComponents(registry);  // the word reward's box
    // The page manager and its panels are the core's; the pages laid out in files need them.
    registry.Register<UIManager>();
    registry.Register<UIPanel>();
    registry.Register<GamePlayCanvasController>();
    registry.Register<Controlinking>();
    registry.Register<touchButton>();
    registry.Register<TextData>();
    registry.Register<ButtonFollow>();
    registry.Register<PressHandler>();
    registry.Register<TweenAnimation>();
    registry.Register<UiConfetti>();
    registry.Register<VictoryPopup>();
    registry.Register<VictoryPanel>();
    registry.Register<LetterSlotController>();
    registry.Register<WordCompletedController>();
    registry.Register<Tutorial01>();
    registry.Register<GameTutorial>();
    registry.Register<ButtonTutorials>();
    registry.Register<ActiveTutorial>();
}

}  // namespace ef::game
