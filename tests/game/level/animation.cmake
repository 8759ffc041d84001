# Character animation and skins.
ef_test(gamelevel_anim_tests SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/PlayerAnimationControllerTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MixSkinManagerTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CharacterPortraitTest.cpp
  DEPS ef_game_level_anim ef_game_pool ef_game_core ef_skeleton ef_render ef_ui ef_anim ef_runtime)
