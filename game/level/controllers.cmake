# The two level characters: one shared controller with the fire and ice columns of what tells
# them apart, the box detector they carry, and the seams to the level around them.
set(EF_LEVEL_CONTROLLERS_DIR ${CMAKE_CURRENT_LIST_DIR})
ef_module(ef_game_level_controllers SOURCES
  ${EF_LEVEL_CONTROLLERS_DIR}/PlayerController.cpp
  ${EF_LEVEL_CONTROLLERS_DIR}/FireController.cpp
  ${EF_LEVEL_CONTROLLERS_DIR}/IceController.cpp
  ${EF_LEVEL_CONTROLLERS_DIR}/BoxDetector.cpp
  ${EF_LEVEL_CONTROLLERS_DIR}/PlayerLinks.cpp
  ${EF_LEVEL_CONTROLLERS_DIR}/PlayerComponents.cpp
  DEPS ef_game_level_anim ef_game_pool ef_game_core ef_physics ef_render ef_input ef_tween ef_scene ef_time ef_core)
