# The level interface through the real level canvas: buttons, read-outs, the magnet, the word
# bar and the flying copies; the victory and word popups; the tutorials; the pages drawn.
set(EF_LEVEL_UI_TEST_DIR ${CMAKE_CURRENT_LIST_DIR})
ef_test(level_ui_tests SOURCES
  ${EF_LEVEL_UI_TEST_DIR}/HudButtonsTest.cpp
  ${EF_LEVEL_UI_TEST_DIR}/HudReadoutsTest.cpp
  ${EF_LEVEL_UI_TEST_DIR}/VictoryPopupTest.cpp
  ${EF_LEVEL_UI_TEST_DIR}/VictoryWordRewardTest.cpp
  ${EF_LEVEL_UI_TEST_DIR}/TutorialTest.cpp
  ${EF_LEVEL_UI_TEST_DIR}/HudPagesRenderTest.cpp
  DEPS ef_game_level_ui ef_ui_render ef_render ef_skeleton ef_ui ef_tween ef_input ef_store ef_runtime)
