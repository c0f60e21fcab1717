#!/bin/bash
# Under Wine: the program's start-up pass (veltrane.exe without arguments) against a trivial window
# program built with the same flags (trivial-window.exe), RUNS runs each in alternating rounds on
# one core; with EDIT=1, both started with --edit and timed until their window is mapped on the X
# display. Needs the prefix and the X display of the Windows build's tests:
#   export WINEPREFIX="$PWD/build/mingw/wineprefix" WINEDEBUG=-all WINEARCH=win64
#   eval "$(bash scripts/xvfb-start.sh build/mingw)"; bash scripts/wine-start.sh
#   bash bench/wine-startup.sh [BUILD=build/mingw] [RUNS=10] [ROUNDS=5] [CPU=2]
set -euo pipefail
build=$(realpath "${1:-build/mingw}")
runs=${2:-10}
rounds=${3:-5}
cpu=${4:-2}
[ -n "${WINEPREFIX:-}" ] && [ -n "${DISPLAY:-}" ] || { echo "WINEPREFIX and DISPLAY must be set" >&2; exit 1; }
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
cd "$folder"  # the start-up pass appends to test.log in the current folder

# The seconds until the window titled $2 of program $1 started with --edit is mapped, then ended.
until_mapped() {
    local start=$EPOCHREALTIME
    taskset -c "$cpu" wine "$1" --edit </dev/null >/dev/null 2>&1 &
    local program=$! window
    for ((tries = 0; tries < 6000; tries++)); do
        window=$(xwininfo -root -tree 2>/dev/null | grep "\"$2" | awk '{ print $1; exit }')
        [ -n "$window" ] && xwininfo -id "$window" 2>/dev/null | grep -q IsViewable && break
        sleep 0.005
    done
    local end=$EPOCHREALTIME
    kill "$program" 2>/dev/null || true
    wait "$program" 2>/dev/null || true
    awk -v a="$start" -v b="$end" 'BEGIN { print b - a }'
}

# The seconds that runs starts of a program take, on one core.
pass() {
    if [ "${EDIT:-0}" = 1 ]; then
        local title total=0
        title=$([ "$(basename "$1")" = veltrane.exe ] && echo "Veltrane \\*\\*\\*" || echo Trivial)
        for ((i = 0; i < runs; i++)); do total=$(awk -v a="$total" -v b="$(until_mapped "$1" "$title")" 'BEGIN { print a + b }'); done
        echo "$total"
        return
    fi
    taskset -c "$cpu" bash -c '
        start=$EPOCHREALTIME
        for ((i = 0; i < '"$runs"'; i++)); do timeout 60 wine "$1" </dev/null >/dev/null 2>&1; done
        awk -v a="$start" -v b="$EPOCHREALTIME" "BEGIN { print b - a }"' pass "$1"
}

pass "$build/veltrane.exe" >/dev/null  # warm-up
ratios=()
for ((round = 1; round <= rounds; round++)); do
    ours=$(pass "$build/veltrane.exe")
    theirs=$(pass "$build/bench/trivial-window.exe")
    ratio=$(awk -v a="$ours" -v b="$theirs" 'BEGIN { print a / b }')
    ratios+=("$ratio")
    printf 'round %d: veltrane.exe %.0f ms, trivial-window.exe %.0f ms a start, ratio %.2f\n' "$round" \
        "$(awk -v a="$ours" -v n="$runs" 'BEGIN { print a * 1000 / n }')" \
        "$(awk -v a="$theirs" -v n="$runs" 'BEGIN { print a * 1000 / n }')" "$ratio"
done
printf 'median ratio: %.2f\n' "$(printf '%s\n' "${ratios[@]}" | sort -g | sed -n "$(((rounds + 1) / 2))p")"
