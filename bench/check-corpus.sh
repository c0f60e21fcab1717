#!/bin/bash
# `veltrane-cli check` against `veltrane-cli show` over the whole corpus, one process per file, in
# alternating rounds pinned to one core, since the machine's speed drifts. Prints each round's
# times and the median ratio of check to show.
#   bash bench/check-corpus.sh [CLI=build/native/veltrane-cli] [FILES=all] [ROUNDS=5] [CPU=2]
set -euo pipefail
cli=${1:-build/native/veltrane-cli}
files=${2:-0}
rounds=${3:-5}
cpu=${4:-2}
corpus=$(dirname "$0")/../../shared/corpus/edid
[ -d "$corpus" ] || { echo "VELTRANE-SKIP: no corpus at $corpus: nothing to measure" >&2; exit 77; }
list=$(mktemp)
trap 'rm -f "$list"' EXIT
all=("$corpus"/*.bin)
[ "$files" -gt 0 ] || files=${#all[@]}
printf '%s\n' "${all[@]:0:$files}" >"$list"

. "$(dirname "$0")/file-passes.sh"

ratios=()
for ((round = 1; round <= rounds; round++)); do
    check=$(file_pass "$list" "$cpu" "$cli" check)
    show=$(file_pass "$list" "$cpu" "$cli" show)
    ratio=$(awk -v a="$check" -v b="$show" 'BEGIN { print a / b }')
    ratios+=("$ratio")
    printf 'round %d: check %.3f s, show %.3f s, ratio %.3f\n' "$round" "$check" "$show" "$ratio"
done
median=$(median "${ratios[@]}")
printf 'median ratio of check to show over %d files: %.3f\n' "$(wc -l <"$list")" "$median"
