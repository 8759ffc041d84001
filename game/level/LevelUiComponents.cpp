/*
 * Makes the component classes that level pages are built from known to a registry, so that scene
 * files can name them. The engine's interface and skeleton sets go in first, then the page manager
 * and panels, then the level's own classes.
 */
#include "game/level/LevelUiComponents.hpp"

#include "engine/skeleton/SkeletonSystem.hpp"
#include "engine/ui/UiComponents.hpp"
#include "game/core/UIManager.hpp"
#include "game/core/UIPanel.hpp"
#include "game/level/TutorialHintRotationCloser.hpp"
#include "game/level/ButtonClickTracker.hpp"
#include "game/level/TutorialHintCloseButton.hpp"
#include "game/level/OnScreenControlsLink.hpp"
#include "game/level/GamePlayCanvasController.hpp"
#include "game/level/GameTutorial.hpp"
#include "game/level/LetterSlotController.hpp"
#include "game/level/PressHandler.hpp"
#include "game/level/TextData.hpp"
#include "game/level/FirstLevelTutorial.hpp"
#include "game/level/TweenAnimation.hpp"
#include "game/level/UiConfetti.hpp"
#include "game/level/VictoryPanel.hpp"
#include "game/level/VictoryPopup.hpp"
#include "game/level/WordCompletedController.hpp"
#include "game/level/SwapTouchButton.hpp"

namespace ef::game {

// The given registry is passed on to both engine calls as well, so a caller that brings its own
// registry instead of the global one gets the complete set and not just the game's classes.
void RegisterLevelUiComponents(ef::ComponentRegistry& registry) {
    ef::ui::RegisterUiComponents(registry);
    ef::RegisterSkeletonComponents(registry);  // the word reward's box
    // The page manager and its panels are the core's; the pages laid out in files need them.
    registry.Register<UIManager>();
    registry.Register<UIPanel>();
    // A new component for these pages needs a line here and its header included above, because
    // Register is a template instantiated on the class itself.
    registry.Register<GamePlayCanvasController>();
    registry.Register<OnScreenControlsLink>();
    registry.Register<SwapTouchButton>();
    registry.Register<TextData>();
    registry.Register<ButtonClickTracker>();
    registry.Register<PressHandler>();
    registry.Register<TweenAnimation>();
    registry.Register<UiConfetti>();
    registry.Register<VictoryPopup>();
    registry.Register<VictoryPanel>();
    registry.Register<LetterSlotController>();
    registry.Register<WordCompletedController>();
    registry.Register<FirstLevelTutorial>();
    registry.Register<GameTutorial>();
    registry.Register<TutorialHintCloseButton>();
    registry.Register<TutorialHintRotationCloser>();
}

}  // namespace ef::game
