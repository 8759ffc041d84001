# The level characters through the real physics of small headless levels.
set(EF_LEVEL_CONTROLLERS_TEST_DIR ${CMAKE_CURRENT_LIST_DIR})
ef_test(level_controllers_tests SOURCES
  ${EF_LEVEL_CONTROLLERS_TEST_DIR}/PlayerMovementTest.cpp
  ${EF_LEVEL_CONTROLLERS_TEST_DIR}/PlayerLifeTest.cpp
  DEPS ef_game_level_controllers ef_game_level_anim ef_skeleton ef_physics ef_input ef_tween ef_store ef_runtime)

# The example's scripted headless run: the fire character dies in the water, comes back at the
# checkpoint, and the ice character then stands in the same water behind its surface.
if(TARGET example_characters)
  add_test(NAME example_characters_script COMMAND example_characters --headless --frames 600
    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})
  set_tests_properties(example_characters_script PROPERTIES
    ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy;EF_CONTENT_DIR=${CMAKE_SOURCE_DIR}/content"
    PASS_REGULAR_EXPRESSION "Fire revived at \\(0\\.50, 0\\.50\\)(.|\n)*summary: deaths 1, revives 1;[^\n]*ice alive[^\n]*behind the water")
endif()
