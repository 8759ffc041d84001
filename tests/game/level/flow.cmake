# The level flow through headless levels loaded by the scene manager.
set(EF_LEVEL_FLOW_TEST_DIR ${CMAKE_CURRENT_LIST_DIR})
ef_test(level_flow_tests SOURCES
  ${EF_LEVEL_FLOW_TEST_DIR}/FlowWinTest.cpp
  ${EF_LEVEL_FLOW_TEST_DIR}/FlowLifeTest.cpp
  ${EF_LEVEL_FLOW_TEST_DIR}/LevelCameraTest.cpp
  ${EF_LEVEL_FLOW_TEST_DIR}/LevelThemeTest.cpp
  DEPS ef_game_level_flow ef_game_level_controllers ef_game_level_anim ef_game_services ef_content ef_skeleton
       ef_physics ef_input ef_tween ef_ui ef_store ef_runtime)
target_compile_definitions(level_flow_tests PRIVATE EF_FLOW_FIXTURES="${CMAKE_SOURCE_DIR}/tests/fixtures/levels")
