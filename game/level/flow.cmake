# The level flow: the level's manager (set-up, swap, win, victory, death and revive, coins and
# the hidden word), the checkpoint store, terrain theming, one-off effect lifetimes, the level
# camera's free look and the framing camera rig, and the seams to the parts built on top.
set(EF_LEVEL_FLOW_DIR ${CMAKE_CURRENT_LIST_DIR})
ef_module(ef_game_level_flow SOURCES
  ${EF_LEVEL_FLOW_DIR}/GameManager.cpp
  ${EF_LEVEL_FLOW_DIR}/LevelFlowLinks.cpp
  ${EF_LEVEL_FLOW_DIR}/LevelManager.cpp
  ${EF_LEVEL_FLOW_DIR}/TerrainController.cpp
  ${EF_LEVEL_FLOW_DIR}/DelayedDestroyWithEffect.cpp
  ${EF_LEVEL_FLOW_DIR}/EffectStar.cpp
  ${EF_LEVEL_FLOW_DIR}/EffectHeart.cpp
  ${EF_LEVEL_FLOW_DIR}/CameraController.cpp
  ${EF_LEVEL_FLOW_DIR}/GroupFramingCamera.cpp
  ${EF_LEVEL_FLOW_DIR}/LevelFlowComponents.cpp
  DEPS ef_game_level_controllers ef_game_level_anim ef_game_services ef_game_pool ef_game_core
       ef_content ef_camera2d ef_audio ef_render ef_ui ef_anim ef_store ef_scene ef_time ef_core)
