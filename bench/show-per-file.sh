#!/bin/bash
# One process per file: `veltrane-cli show` against `edid-decode` over the first FILES EDIDs of the
# corpus, in alternating rounds pinned to one core, since the machine's speed drifts. Prints each
# round's times and the median ratio.
#   bash bench/show-per-file.sh [CLI=build/native/veltrane-cli] [FILES=300] [ROUNDS=7] [CPU=2]
set -euo pipefail
cli=${1:-build/native/veltrane-cli}
files=${2:-300}
rounds=${3:-7}
cpu=${4:-2}
corpus=$(dirname "$0")/../../shared/corpus/edid
command -v edid-decode >/dev/null || { echo "edid-decode is not installed" >&2; exit 1; }
[ -d "$corpus" ] || { echo "VELTRANE-SKIP: no corpus at $corpus: nothing to measure" >&2; exit 77; }
list=$(mktemp)
trap 'rm -f "$list"' EXIT
all=("$corpus"/*.bin)
printf '%s\n' "${all[@]:0:$files}" >"$list"

. "$(dirname "$0")/file-passes.sh"

ratios=()
for ((round = 1; round <= rounds; round++)); do
    ours=$(file_pass "$list" "$cpu" "$cli" show)
    theirs=$(file_pass "$list" "$cpu" edid-decode)
    ratio=$(awk -v a="$ours" -v b="$theirs" 'BEGIN { print a / b }')
    ratios+=("$ratio")
    printf 'round %d: veltrane-cli show %.3f s, edid-decode %.3f s, ratio %.3f\n' "$round" "$ours" "$theirs" "$ratio"
done
median=$(median "${ratios[@]}")
printf 'median ratio over %d files: %.3f\n' "$(wc -l <"$list")" "$median"
