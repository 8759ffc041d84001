# Level scenes from Tiled maps (content/levels/level_NNN.tmj) with the objects every level has
# around its map, and the level proofs: solution files and the player that plays them.
set(EF_LEVELS_DIR ${CMAKE_CURRENT_LIST_DIR})
ef_module(ef_game_level_scenes SOURCES
  ${EF_LEVELS_DIR}/LevelSceneLoader.cpp
  ${EF_LEVELS_DIR}/LevelSolution.cpp
  ${EF_LEVELS_DIR}/SolutionPlayer.cpp
  DEPS ef_game_level_ui ef_game_level_flow ef_game_level_controllers ef_game_level_anim ef_game_audio
       ef_game_pool ef_game_core ef_content ef_tiled ef_camera2d ef_physics ef_skeleton ef_render ef_ui
       ef_input ef_scene ef_time ef_platform ef_core nlohmann_json::nlohmann_json fmt::fmt)
# The elements and pick-ups are a module of their own (game/elements), left out of some trees.
if(NOT "game/elements" IN_LIST EF_SKIP AND EXISTS ${CMAKE_SOURCE_DIR}/game/elements/CMakeLists.txt)
  target_link_libraries(ef_game_level_scenes PUBLIC ef_game_elements)
  target_compile_definitions(ef_game_level_scenes PRIVATE EF_LEVELS_WITH_ELEMENTS=1)
  if(EXISTS ${CMAKE_SOURCE_DIR}/game/elements/pickups.cmake)
    target_link_libraries(ef_game_level_scenes PUBLIC ef_game_pickups)
    target_compile_definitions(ef_game_level_scenes PRIVATE EF_LEVELS_WITH_PICKUPS=1)
  endif()
endif()
