# Character animation and skins: the level characters' animation controller, the skin composer
# used by every character skeleton, and the level interface's character portrait.
set(EF_LEVEL_ANIM_DIR ${CMAKE_CURRENT_LIST_DIR})
ef_module(ef_game_level_anim SOURCES
  ${EF_LEVEL_ANIM_DIR}/PlayerAnimationController.cpp
  ${EF_LEVEL_ANIM_DIR}/MixSkinManager.cpp
  ${EF_LEVEL_ANIM_DIR}/CharacterPortrait.cpp
  ${EF_LEVEL_ANIM_DIR}/LevelAnimationComponents.cpp
  DEPS ef_game_pool ef_game_core ef_skeleton ef_anim ef_ui ef_scene ef_time ef_core)
