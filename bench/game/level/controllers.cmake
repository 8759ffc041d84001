# What the two level characters cost per frame, against the physics step alone.
add_executable(bench_level_controllers ${CMAKE_CURRENT_LIST_DIR}/PlayerControllerBench.cpp)
target_link_libraries(bench_level_controllers PRIVATE ef_game_level ef_skeleton
  ef_physics ef_input ef_tween ef_store ef_runtime benchmark::benchmark)
