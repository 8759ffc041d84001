# Shared warning and sanitizer flags for every target of ours. The packages' headers come in as
# SYSTEM include directories (imported targets, /usr/include), so these warnings are ours alone.
add_library(ef_options INTERFACE)
target_compile_options(ef_options INTERFACE -Wall -Wextra)
if(EF_STRICT_WARNINGS)
  target_compile_options(ef_options INTERFACE -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual)
endif()
if(EF_WERROR)
  target_compile_options(ef_options INTERFACE -Werror)
endif()
target_include_directories(ef_options INTERFACE ${CMAKE_SOURCE_DIR})
if(EF_SANITIZE)
  target_compile_options(ef_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(ef_options INTERFACE -fsanitize=address,undefined)
endif()

# ef_module(NAME SOURCES ... DEPS ...): one static library per engine or game module.
function(ef_module name)
  cmake_parse_arguments(M "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${M_SOURCES})
  target_link_libraries(${name} PUBLIC ef_options ${M_DEPS})
endfunction()

# ef_test(NAME SOURCES ... DEPS ...): a GoogleTest executable registered with CTest. Its main
# (ef_test_main, tests/support) runs SDL headless and points the tests at the content folder.
function(ef_test name)
  cmake_parse_arguments(T "" "" "SOURCES;DEPS;LABELS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ef_options ${T_DEPS} ef_test_main GTest::gtest GTest::gmock)
  target_compile_definitions(${name} PRIVATE EF_TEST_CONTENT_DIR="${CMAKE_SOURCE_DIR}/content"
                                             EF_TEST_BIN_DIR="${CMAKE_BINARY_DIR}")
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
    DISCOVERY_TIMEOUT 60)
endfunction()
