# Sourced by the benchmarks that run a command once per EDID file of a list.

# The seconds that one pass of the command over every file of the list takes, on one core:
#   file_pass LIST CPU COMMAND [ARGUMENTS...]
file_pass() {
    local list=$1 cpu=$2
    shift 2
    taskset -c "$cpu" bash -c '
        start=$EPOCHREALTIME
        while read -r edid; do "$@" "$edid" >/dev/null 2>&1 || true; done <"'"$list"'"
        awk -v a="$start" -v b="$EPOCHREALTIME" "BEGIN { print b - a }"' pass "$@"
}

# The median of the numbers given.
median() {
    printf '%s\n' "$@" | sort -g | sed -n "$((($# + 1) / 2))p"
}
