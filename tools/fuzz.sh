#!/usr/bin/env bash
# Builds every libFuzzer target (fuzz/<name>/ builds fuzz_<name>) with clang and runs each for a
# bounded time on its seed corpus. New inputs land in the build folder, never in the repository.
#   tools/fuzz.sh            every target, EF_FUZZ_SECONDS (default 20) each
#   tools/fuzz.sh tiled csv  only these
# Seeds: fuzz/<name>/corpus/ if present, plus each folder listed in fuzz/<name>/seeds.txt
# (one path per line, relative to the repository root); fuzz/<name>/*.dict is passed as -dict.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${EF_FUZZ_SECONDS:-20}"

names=("$@")
if [[ ${#names[@]} -eq 0 ]]; then
  for d in fuzz/*/; do
    [[ -f "$d/CMakeLists.txt" ]] && names+=("$(basename "$d")")
  done
fi
targets=()
for n in "${names[@]}"; do targets+=("fuzz_$n"); done

launcher=()
command -v ccache >/dev/null 2>&1 && launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake --preset fuzz "${launcher[@]}" >/dev/null
cmake --build --preset fuzz -j "$(nproc)" --target "${targets[@]}"

failed=0
for n in "${names[@]}"; do
  bin="build/fuzz/fuzz/$n/fuzz_$n"
  scratch="build/fuzz/fuzz/$n/corpus"
  mkdir -p "$scratch"
  seeds=()
  [[ -d "fuzz/$n/corpus" ]] && seeds+=("fuzz/$n/corpus")
  if [[ -f "fuzz/$n/seeds.txt" ]]; then
    while IFS= read -r line; do
      [[ -n "$line" && "$line" != \#* && -d "$line" ]] && seeds+=("$line")
    done < "fuzz/$n/seeds.txt"
  fi
  args=(-max_total_time="$seconds" -max_len=65536 -timeout=10 -print_final_stats=0)
  for dict in fuzz/"$n"/*.dict; do [[ -f "$dict" ]] && args+=(-dict="$dict"); done
  echo "fuzz: $n for ${seconds}s on ${seeds[*]:-no seeds}"
  if ! "$bin" "${args[@]}" -artifact_prefix="build/fuzz/fuzz/$n/" "$scratch" "${seeds[@]}" >"build/fuzz/fuzz/$n/run.log" 2>&1; then
    echo "fuzz: $n FAILED; see build/fuzz/fuzz/$n/run.log and the crash file beside it"
    tail -40 "build/fuzz/fuzz/$n/run.log"
    failed=1
  else
    grep -E '^Done|#[0-9]+.*DONE' "build/fuzz/fuzz/$n/run.log" | tail -1 || true
  fi
done
exit "$failed"
