#!/usr/bin/env bash
# clang-format (14, with the root .clang-format) over our C++ sources in app engine game tests
# tools bench fuzz; build folders are never touched.
#   tools/format.sh           formats every file in place
#   tools/format.sh --check   lists the files whose layout drifts from .clang-format and exits
#                             non-zero when there is any; changes nothing
#   CLANG_FORMAT=...          another clang-format binary
set -euo pipefail
cd "$(dirname "$0")/.."
formatter="${CLANG_FORMAT:-clang-format}"
case "${1:-}" in
  --check) mode=check ;;
  "") mode=fix ;;
  *) echo "usage: tools/format.sh [--check]" >&2; exit 2 ;;
esac

# The folders hold no build output; a build tree configured inside one would be skipped too.
mapfile -d '' files < <(find app engine game tests tools bench fuzz \
  -name build -prune -o -type f \( -name '*.cpp' -o -name '*.hpp' -o -name '*.h' \) -print0 | sort -z)

if [[ "$mode" == fix ]]; then
  printf '%s\0' "${files[@]}" | xargs -0 -n 50 -P 6 "$formatter" -i --style=file
  echo "format: ${#files[@]} files formatted"
  exit 0
fi

drift=$(printf '%s\0' "${files[@]}" | xargs -0 -n 50 -P 6 sh -c '
  for f; do "$0" --dry-run --Werror --style=file "$f" >/dev/null 2>&1 || echo "$f"; done' "$formatter" |
  sort)
if [[ -n "$drift" ]]; then
  echo "$drift"
  echo "format: $(echo "$drift" | wc -l) of ${#files[@]} files drift from .clang-format (tools/format.sh fixes them)"
  exit 1
fi
echo "format: all ${#files[@]} files match .clang-format"
