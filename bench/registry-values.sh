#!/bin/bash
# `veltrane-cli list --registry` (loading) and `import` into a copy (loading and saving) on .reg files
# of one display and either one key of 10,000 or 100,000 values, or 100,000 or KEYS (1,000,000)
# keys, in rounds of RUNS runs each, pinned to one core. Prints each round's times and the median
# ratios of the larger file to the smaller; linear loading and saving give about 10.
#   bash bench/registry-values.sh [CLI=build/native/veltrane-cli] [ROUNDS=3] [KEYS=1000000] [RUNS=3] [CPU=2]
set -euo pipefail
cli=${1:-build/native/veltrane-cli}
rounds=${2:-3}
keys=${3:-1000000}
runs=${4:-3}
cpu=${5:-2}
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT

# A regedit file of one display, a key of $2 values and $3 empty keys, as $1.reg.
write_registry() {
    awk -v values="$2" -v keys="$3" 'BEGIN {
        printf "REGEDIT4\r\n"
        key = "HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Enum\\DISPLAY\\VLT0000\\1&inst"
        printf "\r\n[%s]\r\n\"DeviceDesc\"=\"%%1;Office Monitor\"\r\n\r\n[%s\\Control]\r\n", key, key
        printf "\r\n[%s\\Device Parameters]\r\n\"EDID\"=hex:00,ff,ff,ff,ff,ff,ff,00,04,43,34,12,01,02,03,04," \
               "0a,1e,01,03,80,34,1d,78,0a,ee,95,a3,54,4c,99,26,0f,50,54,21,08,00,81,80,b3,00,01,01,01,01," \
               "01,01,01,01,01,01,01,01,02,3a,80,18,71,38,2d,40,58,2c,45,00,80,38,21,00,00,1e,00,00,00,fc," \
               "00,4f,66,66,69,63,65,0a,20,20,20,20,20,20,00,00,00,fd,00,38,4c,1e,53,11,00,0a,20,20,20,20," \
               "20,20,00,00,00,10,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,36\r\n", key
        if (values > 0) printf "\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Vendor\\Settings]\r\n"
        for (v = 0; v < values; v++) printf "\"Setting %d\"=dword:%08x\r\n", v, v
        for (k = 0; k < keys; k++) printf "\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Vendor\\Keys\\Key %d]\r\n", k
    }' >"$folder/$1.reg"
}

# An EDID that differs from the display's, so that every import saves.
printf '%s\n' '00ffffffffffff0004437856010203040a1e010380341d780aee95a3544c9926' '0f50542108008180b30001010101010101010101010101023a801871382d4058' '2c450080382100001e000000fc004f66666963650a202020202020000000fd00' '384c1e5311000a202020202020000000100000000000000000000000000000ad' >"$folder/edid.txt"

# The seconds that `list` and that `import` into a fresh copy of $1.reg take, on one core: the means
# of the runs, as "LIST IMPORT".
pass() {
    taskset -c "$cpu" bash -c '
        set -e
        cli=$1 file=$2 edid=$3 runs=$4 list=0 import=0
        for ((run = 1; run <= runs; run++)); do
            start=$EPOCHREALTIME
            "$cli" list --registry "$file" >/dev/null
            end=$EPOCHREALTIME
            list=$(awk -v t="$list" -v a="$start" -v b="$end" "BEGIN { print t + b - a }")
            cp "$file" "$file.copy"
            start=$EPOCHREALTIME
            "$cli" import 0 "$edid" --registry "$file.copy" >/dev/null
            end=$EPOCHREALTIME
            import=$(awk -v t="$import" -v a="$start" -v b="$end" "BEGIN { print t + b - a }")
        done
        rm -f "$file.copy" "$file.copy.lock"
        awk -v l="$list" -v i="$import" -v n="$runs" "BEGIN { print l / n, i / n }"' \
        pass "$cli" "$folder/$1.reg" "$folder/edid.txt" "$runs"
}

ms() { awk -v s="$1" 'BEGIN { printf "%.1f", s * 1000 }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
median() { printf '%s\n' "$@" | sort -g | sed -n "$((($# + 1) / 2))p"; }

# Each pair: the smaller file, the larger one and what they hold.
pairs=("values-10000:values-100000:10,000 and 100,000 values in one key"
       "keys-$((keys / 10)):keys-$keys:$((keys / 10)) and $keys keys")
write_registry values-10000 10000 0
write_registry values-100000 100000 0
write_registry "keys-$((keys / 10))" 0 $((keys / 10))
write_registry "keys-$keys" 0 "$keys"
for name in values-100000 "keys-$keys"; do
    [ "$("$cli" list --registry "$folder/$name.reg" | wc -l)" = 1 ] || { echo "$name.reg does not list" >&2; exit 1; }
done
for pair in "${pairs[@]}"; do
    IFS=: read -r small large what <<<"$pair"
    list_ratios=() import_ratios=()
    for ((round = 1; round <= rounds; round++)); do
        read -r small_list small_import <<<"$(pass "$small")"
        read -r large_list large_import <<<"$(pass "$large")"
        list_ratios+=("$(ratio "$large_list" "$small_list")")
        import_ratios+=("$(ratio "$large_import" "$small_import")")
        printf '%s, round %d: list %s and %s ms, ratio %s; import %s and %s ms, ratio %s\n' "$what" "$round" \
            "$(ms "$small_list")" "$(ms "$large_list")" "${list_ratios[-1]}" \
            "$(ms "$small_import")" "$(ms "$large_import")" "${import_ratios[-1]}"
    done
    printf '%s: median ratio: list %s, import %s\n' "$what" "$(median "${list_ratios[@]}")" \
        "$(median "${import_ratios[@]}")"
done
