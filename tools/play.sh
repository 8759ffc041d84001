#!/usr/bin/env bash
# Installs what is needed, builds the release preset and starts the game (extra flags pass on).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
cmake --preset release
cmake --build --preset release -j "$(nproc)"
exec ./build/release/app/emberfrost "$@"
