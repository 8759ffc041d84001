#!/usr/bin/env bash
# Runs clang-tidy (14, with the root .clang-tidy) over our C++ sources and prints each finding
# once. Not part of CI: a run over engine/ takes minutes even on six cores.
#   tools/tidy.sh                 engine/
#   tools/tidy.sh engine game     these folders (any of app engine game tests tools bench fuzz)
#   EF_TIDY_JOBS=N                clang-tidy processes at once (default 6)
# The compile database comes from build/tidy, configured with clang (nothing is built there).
# Exits non-zero when there are findings; the full output is in build/tidy/tidy.log.
set -euo pipefail
cd "$(dirname "$0")/.."
folders=("$@")
[[ ${#folders[@]} -eq 0 ]] && folders=(engine)

cmake -S . -B build/tidy -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_C_COMPILER=clang \
  -DCMAKE_CXX_COMPILER=clang++ -DEF_BUILD_BENCH=ON >/dev/null

regex="^$PWD/($(IFS='|'; echo "${folders[*]}"))/"
run-clang-tidy -p build/tidy -j "${EF_TIDY_JOBS:-6}" -quiet "$regex" >build/tidy/tidy.log 2>&1 || true

# Headers are seen once per source that includes them: report each finding once.
sed 's/\x1b\[[0-9;]*m//g' build/tidy/tidy.log | grep -E '^/.*: (warning|error): ' | sed "s|^$PWD/||" |
  sort -u >build/tidy/findings.txt || true
cat build/tidy/findings.txt
count=$(wc -l <build/tidy/findings.txt)
echo "tidy: ${count} findings in ${folders[*]}"
[[ "$count" -eq 0 ]]
