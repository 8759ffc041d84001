# Level scenes from their maps, solution files and the solution player.
set(EF_LEVELS_TEST_DIR ${CMAKE_CURRENT_LIST_DIR})
ef_test(levels_tests SOURCES
  ${EF_LEVELS_TEST_DIR}/LevelsSolutionTest.cpp
  ${EF_LEVELS_TEST_DIR}/LevelsSceneTest.cpp
  DEPS ef_game_level_scenes ef_content ef_physics ef_input ef_tween ef_anim ef_skeleton ef_ui ef_store
       ef_runtime)
target_link_libraries(levels_tests PRIVATE ef_game_scenes)
