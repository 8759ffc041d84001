#!/usr/bin/env bash
# Installs what is needed, checks that every source follows .clang-format, builds the debug
# preset (AddressSanitizer + UBSan), runs every test, then runs each libFuzzer target for a
# bounded time (tools/fuzz.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
bash tools/format.sh --check
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
launcher=()
if command -v ccache >/dev/null 2>&1; then
  # Files compiled with the shared precompiled headers are cached only with these sloppinesses.
  export CCACHE_SLOPPINESS="${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}"
  launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
# Line tables are all a sanitizer report needs: -g1 instead of -g keeps file and line in every
# trace and spares the compiler and linker most of the debug info (a tenth of the build).
cmake --preset debug "${launcher[@]}" -DCMAKE_C_FLAGS_DEBUG=-g1 -DCMAKE_CXX_FLAGS_DEBUG=-g1
cmake --build --preset debug -j "$(nproc)"
ctest --preset debug -j "$(nproc)"
bash tools/fuzz.sh
