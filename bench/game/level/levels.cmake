# Every shipped level played headless by its solution (frames of game time per second of real
# time, and the level's start), and the time from starting the game to its first frame in a
# window (run it where a display exists, e.g. under xvfb-run).
add_executable(bench_levels ${CMAKE_CURRENT_LIST_DIR}/LevelPlayBench.cpp)
target_link_libraries(bench_levels PRIVATE ef_app benchmark::benchmark)
target_compile_definitions(bench_levels PRIVATE EF_BENCH_CONTENT_DIR="${CMAKE_SOURCE_DIR}/content")
add_executable(bench_startup ${CMAKE_CURRENT_LIST_DIR}/StartupBench.cpp)
target_link_libraries(bench_startup PRIVATE ef_options benchmark::benchmark)
target_compile_definitions(bench_startup PRIVATE EF_GAME_EXE="$<TARGET_FILE:emberfrost>")
# Peak memory of a level played in a window (needs a display, like bench_startup).
add_executable(bench_memory ${CMAKE_CURRENT_LIST_DIR}/MemoryBench.cpp)
target_link_libraries(bench_memory PRIVATE benchmark::benchmark)
target_compile_definitions(bench_memory PRIVATE EF_GAME_EXE="$<TARGET_FILE:emberfrost>"
  EF_BENCH_CONTENT_DIR="${CMAKE_SOURCE_DIR}/content")
add_dependencies(bench_memory emberfrost)
