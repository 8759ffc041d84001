# Pick-ups (coins, hearts, magnets, trial skins, letters of the hidden word, hints) and the
# pools of water, fire and poison.
set(EF_PICKUPS_DIR ${CMAKE_CURRENT_LIST_DIR})
ef_module(ef_game_pickups SOURCES
  ${EF_PICKUPS_DIR}/PickupLinks.cpp
  ${EF_PICKUPS_DIR}/PickupRewardFlow.cpp
  ${EF_PICKUPS_DIR}/CoinItem.cpp
  ${EF_PICKUPS_DIR}/HeartInGame.cpp
  ${EF_PICKUPS_DIR}/MagnetItem.cpp
  ${EF_PICKUPS_DIR}/SkinInGame.cpp
  ${EF_PICKUPS_DIR}/LetterInGameController.cpp
  ${EF_PICKUPS_DIR}/HintOfItem.cpp
  ${EF_PICKUPS_DIR}/LiquidPool.cpp
  ${EF_PICKUPS_DIR}/PickupComponents.cpp
  DEPS ef_game_level_ui ef_game_level_flow ef_game_level_anim ef_game_services ef_game_pool ef_game_core
       ef_content ef_skeleton ef_anim ef_physics ef_render ef_store ef_scene ef_time ef_platform
       ef_core)
