#!/bin/bash
# `veltrane-cli list --registry` over 1,000 and over 10,000 displays (devices of ten instances, the
# first of each present, all with the same 128-byte EDID), in alternating rounds of five runs each,
# pinned to one core.
# Prints each round's times and the median ratio of the two; linear loading gives about 10.
#   bash bench/list-registry.sh [CLI=build/native/veltrane-cli] [ROUNDS=5] [CPU=2]
set -euo pipefail
cli=${1:-build/native/veltrane-cli}
rounds=${2:-5}
cpu=${3:-2}
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT

# A regedit file of $1 displays.
write_registry() {
    awk -v displays="$1" 'BEGIN {
        printf "REGEDIT4\r\n"
        edid = "00,ff,ff,ff,ff,ff,ff,00,04,43,34,12,01,02,03,04,0a,1e,01,03,80,34,1d,78,0a,ee,95,a3,54,4c,99,26," \
               "0f,50,54,21,08,00,81,80,b3,00,01,01,01,01,01,01,01,01,01,01,01,01,02,3a,80,18,71,38,2d,40,58,2c," \
               "45,00,80,38,21,00,00,1e,00,00,00,fc,00,4f,66,66,69,63,65,0a,20,20,20,20,20,20,00,00,00,fd,00,38," \
               "4c,1e,53,11,00,0a,20,20,20,20,20,20,00,00,00,10,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,36"
        root = "HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Enum\\DISPLAY"
        for (d = 0; d < displays / 10; d++) {
            for (i = 0; i < 10; i++) {
                key = sprintf("%s\\VLT%04d\\5&%x&0&UID%d", root, d, 19548988 + d, i)
                printf "\r\n[%s]\r\n\"DeviceDesc\"=\"%%1;Office Monitor\"\r\n", key
                if (i == 0) printf "\r\n[%s\\Control]\r\n", key
                printf "\r\n[%s\\Device Parameters]\r\n\"EDID\"=hex:%s\r\n", key, edid
            }
        }
    }' >"$folder/$1.reg"
}

# The seconds that listing the displays of $1.reg takes, on one core: the mean of five runs.
pass() {
    taskset -c "$cpu" bash -c '
        start=$EPOCHREALTIME
        for run in 1 2 3 4 5; do "$1" list --registry "$2" >/dev/null; done
        awk -v a="$start" -v b="$EPOCHREALTIME" "BEGIN { print (b - a) / 5 }"' pass "$cli" "$folder/$1.reg"
}

write_registry 1000
write_registry 10000
[ "$("$cli" list --registry "$folder/10000.reg" | wc -l)" = 10000 ] || { echo "the displays do not list" >&2; exit 1; }
ratios=()
for ((round = 1; round <= rounds; round++)); do
    small=$(pass 1000)
    large=$(pass 10000)
    ratio=$(awk -v a="$large" -v b="$small" 'BEGIN { print a / b }')
    ratios+=("$ratio")
    printf 'round %d: 1,000 displays %.1f ms, 10,000 displays %.1f ms, ratio %.2f\n' "$round" \
        "$(awk -v a="$small" 'BEGIN { print a * 1000 }')" "$(awk -v a="$large" 'BEGIN { print a * 1000 }')" "$ratio"
done
printf 'median ratio: %.2f\n' "$(printf '%s\n' "${ratios[@]}" | sort -g | sed -n "$(((rounds + 1) / 2))p")"
