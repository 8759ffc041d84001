#!/usr/bin/env bash
# Installs what is needed, checks that every source follows .clang-format, builds the debug
# preset (AddressSanitizer + UBSan), runs every test, then runs each libFuzzer target for a
# bounded time (tools/fuzz.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
bash tools/format.sh --check
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
cmake --preset debug
cmake --build --preset debug -j "$(nproc)"
ctest --preset debug -j "$(nproc)"
bash tools/fuzz.sh
