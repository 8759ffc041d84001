# The pick-ups and pools through real physics triggers, their prefabs and their art.
set(EF_PICKUP_TEST_DIR ${CMAKE_CURRENT_LIST_DIR})
ef_test(game_pickups_tests SOURCES
  ${EF_PICKUP_TEST_DIR}/PickupCoinTest.cpp
  ${EF_PICKUP_TEST_DIR}/PickupItemTest.cpp
  ${EF_PICKUP_TEST_DIR}/PickupWordTest.cpp
  ${EF_PICKUP_TEST_DIR}/PickupContentTest.cpp
  ${EF_PICKUP_TEST_DIR}/PickupArtTest.cpp
  DEPS ef_game_pickups ef_game_audio ef_game_level_controllers ef_game_level_anim ef_game_pool
       ef_content ef_skeleton ef_anim ef_render ef_physics ef_audio ef_input ef_tween ef_store
       ef_runtime)
target_compile_definitions(game_pickups_tests PRIVATE
  EF_PICKUP_FIXTURES="${EF_PICKUP_TEST_DIR}/fixtures"
  EF_PICKUP_ART_OUT="${CMAKE_CURRENT_BINARY_DIR}")

# The rewarded pick-ups against the real services facade and its instant ad provider.
ef_test(game_pickups_video_tests SOURCES
  ${EF_PICKUP_TEST_DIR}/PickupVideoTest.cpp
  DEPS ef_game_pickups ef_game_services ef_game_core ef_physics ef_ui ef_store ef_runtime)
