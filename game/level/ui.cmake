# The level interface: the HUD and its buttons, the on-screen controls' companions, the flying
# pick-up copies and the word bar, the victory popup, the word reward popup and the tutorials,
# with the seams to the services, the level flow and the characters.
set(EF_LEVEL_UI_DIR ${CMAKE_CURRENT_LIST_DIR})
ef_module(ef_game_level_ui SOURCES
  ${EF_LEVEL_UI_DIR}/GamePlayCanvasController.cpp
  ${EF_LEVEL_UI_DIR}/OnScreenControlsLink.cpp
  ${EF_LEVEL_UI_DIR}/SwapTouchButton.cpp
  ${EF_LEVEL_UI_DIR}/TextData.cpp
  ${EF_LEVEL_UI_DIR}/ButtonClickTracker.cpp
  ${EF_LEVEL_UI_DIR}/TweenAnimation.cpp
  ${EF_LEVEL_UI_DIR}/UiConfetti.cpp
  ${EF_LEVEL_UI_DIR}/LetterSlotController.cpp
  ${EF_LEVEL_UI_DIR}/VictoryPopup.cpp
  ${EF_LEVEL_UI_DIR}/WordCompletedController.cpp
  ${EF_LEVEL_UI_DIR}/FirstLevelTutorial.cpp
  ${EF_LEVEL_UI_DIR}/GameTutorial.cpp
  ${EF_LEVEL_UI_DIR}/TutorialHintCloseButton.cpp
  ${EF_LEVEL_UI_DIR}/TutorialHintRotationCloser.cpp
  ${EF_LEVEL_UI_DIR}/LevelUiLinks.cpp
  ${EF_LEVEL_UI_DIR}/LevelUiComponents.cpp
  DEPS ef_game_level_flow ef_game_level_controllers ef_game_level_anim ef_game_services ef_game_audio
       ef_game_pool ef_game_core ef_skeleton ef_ui ef_tween ef_render ef_input ef_store ef_scene ef_time ef_core
       fmt::fmt)
