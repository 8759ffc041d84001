#pragma once
// Registers the level interface's components with the scene-file loader (and the interface
// canvas's own, which its pages are made of): GamePlayCanvasController, OnScreenControlsLink,
// SwapTouchButton, TextData, ButtonClickTracker, PressHandler, TweenAnimation, UiConfetti, VictoryPopup,
// VictoryPanel, LetterSlotController, WordCompletedController, FirstLevelTutorial, GameTutorial,
// TutorialHintCloseButton and TutorialHintRotationCloser. Call once at start-up.
#include "engine/scene/ComponentRegistry.hpp"

namespace ef::game {

void RegisterLevelUiComponents(ef::ComponentRegistry& registry = ef::ComponentRegistry::Global());

}  // namespace ef::game
