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

# Linking: mold, else lld, when installed; either links the sanitizer-built test programs in a
# fraction of ld.bfd's time. EF_LINKER=bfd (or any -fuse-ld name) chooses one.
set(EF_LINKER "auto" CACHE STRING "Linker for -fuse-ld: auto (mold, else lld, else the default) or a name")
include(CheckLinkerFlag)
set(ef_linker "")
if(EF_LINKER STREQUAL "auto")
  foreach(candidate mold lld)
    find_program(EF_LD_${candidate} NAMES ld.${candidate})
    if(EF_LD_${candidate})
      check_linker_flag(CXX "-fuse-ld=${candidate}" EF_FUSE_LD_${candidate})
      if(EF_FUSE_LD_${candidate})
        set(ef_linker ${candidate})
        break()
      endif()
    endif()
  endforeach()
elseif(NOT EF_LINKER STREQUAL "default")
  set(ef_linker ${EF_LINKER})
endif()
if(ef_linker)
  message(STATUS "Linking with ${ef_linker}")
  add_link_options(-fuse-ld=${ef_linker})
endif()

# Precompiled headers: the library headers nearly every file includes are compiled once and
# shared by every module (ef_pch_modules) and every test program (ef_pch_tests), instead of
# once per file. Fuzz builds give single modules instrumentation flags of their own, which a
# shared header would have to match, so they build without.
option(EF_PCH "Share precompiled library headers between modules and test programs" ON)
set(EF_USE_PCH OFF)
if(EF_PCH AND NOT EF_FUZZ)
  set(EF_USE_PCH ON)
  # A precompiled header is refused by a file compiled with other feature macros. SDL's
  # pkg-config flags define _REENTRANT (a no-op in today's glibc), so every file does;
  # ef_strip_feature_macros drops the ones other packages' flags add.
  target_compile_definitions(ef_options INTERFACE _REENTRANT)
endif()

# Drops -D_DEFAULT_SOURCE and -D_XOPEN_SOURCE=N from an imported package target's compile
# options: g++ defines _GNU_SOURCE, which implies both, so they change nothing but the macro
# table, and everything linking the package downstream would refuse the shared headers.
function(ef_strip_feature_macros target)
  get_target_property(options ${target} INTERFACE_COMPILE_OPTIONS)
  if(options)
    list(FILTER options EXCLUDE REGEX "^-D(_DEFAULT_SOURCE|_XOPEN_SOURCE(=.*)?)$")
    set_target_properties(${target} PROPERTIES INTERFACE_COMPILE_OPTIONS "${options}")
  endif()
endfunction()

# The target whose precompiled header `kind` (modules or tests) the others reuse, made on first
# use: the packages it links are found after this file is included.
function(ef_pch_target kind out)
  set(pch ef_pch_${kind})
  if(NOT TARGET ${pch})
    add_library(${pch} STATIC ${CMAKE_SOURCE_DIR}/cmake/pch/Empty.cpp)
    target_link_libraries(${pch} PUBLIC ef_options fmt::fmt nlohmann_json::nlohmann_json)
    if(kind STREQUAL "tests")
      target_link_libraries(${pch} PUBLIC GTest::gtest GTest::gmock)
      target_precompile_headers(${pch} PRIVATE ${CMAKE_SOURCE_DIR}/cmake/pch/TestHeaders.hpp)
    else()
      target_precompile_headers(${pch} PRIVATE ${CMAKE_SOURCE_DIR}/cmake/pch/ModuleHeaders.hpp)
    endif()
  endif()
  set(${out} ${pch} PARENT_SCOPE)
endfunction()

# ef_module(NAME SOURCES ... DEPS ...): one static library per engine or game module.
function(ef_module name)
  cmake_parse_arguments(M "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${M_SOURCES})
  target_link_libraries(${name} PUBLIC ef_options ${M_DEPS})
  if(EF_USE_PCH)
    ef_pch_target(modules pch)
    target_precompile_headers(${name} REUSE_FROM ${pch})
    target_link_libraries(${name} PRIVATE fmt::fmt)  # its FMT_SHARED, which the header was made with
  endif()
endfunction()

# ef_test(NAME SOURCES ... DEPS ...): a GoogleTest executable registered with CTest. Its main
# (ef_test_main, tests/support) runs SDL headless and points the tests at the content folder.
function(ef_test name)
  cmake_parse_arguments(T "" "" "SOURCES;DEPS;LABELS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ef_options ${T_DEPS} ef_test_main GTest::gtest GTest::gmock)
  target_compile_definitions(${name} PRIVATE EF_TEST_CONTENT_DIR="${CMAKE_SOURCE_DIR}/content"
                                             EF_TEST_BIN_DIR="${CMAKE_BINARY_DIR}")
  if(EF_USE_PCH)
    ef_pch_target(tests pch)
    target_precompile_headers(${name} REUSE_FROM ${pch})
    target_link_libraries(${name} PRIVATE fmt::fmt)  # its FMT_SHARED, which the header was made with
  endif()
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
    DISCOVERY_TIMEOUT 60)
endfunction()
