#!/usr/bin/env bash
# The Windows zip as a user gets it: unpacked into an empty folder, it holds the two programs, the
# README and the license; from there veltrane.exe runs its start-up pass and shows its icon, and
# veltrane-cli.exe prints the version; both carry the version resource that Explorer shows.
# Usage: zip-test.sh ZIP VERSION WINE-RUN CHECK-PROGRAM   (the window needs DISPLAY; xwininfo and
# xprop read it from the X server)
set -eu
zip=$1 version=$2 wine_run=$3 check=$4
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
run() { # a Windows program of the folder, its output without carriage returns
    bash "$wine_run" "$@" | tr -d '\r'
}

cd "$folder"
cmake -E tar xf "$zip"
[ "$(ls | sort | tr '\n' ' ')" = "LICENSE.txt README.txt veltrane-cli.exe veltrane.exe " ] ||
    fail "the zip holds: $(ls)"
grep -q "^Copyright (c) 2026 The Veltrane authors$" LICENSE.txt || fail "LICENSE.txt"
[ "$(head -n 1 README.txt)" = "Veltrane $version" ] || fail "README.txt names another version"

[ "$(run veltrane-cli.exe --version)" = "veltrane-cli $version" ] || fail "veltrane-cli.exe --version"
run veltrane.exe || fail "the start-up pass of veltrane.exe exits with $?"
[ -s test.log ] || fail "the start-up pass wrote no test.log"

expected_version() { # description [icon sizes]
    printf '%s\n' "Fixed=$version.0" "ProductName=Veltrane" "FileDescription=$1" "FileVersion=$version" \
        "ProductVersion=$version" "LegalCopyright=Copyright (c) 2026 The Veltrane authors" ${2:+"Icons=$2"}
}
[ "$(run "$check" version "Z:$folder/veltrane.exe")" = "$(expected_version "Veltrane EDID editor" "16 32 48 256")" ] ||
    fail "the version resource of veltrane.exe: $(run "$check" version "Z:$folder/veltrane.exe")"
[ "$(run "$check" version "Z:$folder/veltrane-cli.exe")" = "$(expected_version "Veltrane command line")" ] ||
    fail "the version resource of veltrane-cli.exe: $(run "$check" version "Z:$folder/veltrane-cli.exe")"

# The window's icons, as the X server has them for the caption and the taskbar.
caption="Veltrane *** TEST *** by Marrel"
bash "$wine_run" veltrane.exe --edit &
program=$!
icons=
for _ in $(seq 300); do
    window=$(xwininfo -root -tree | grep -F "\"$caption\": (\"veltrane.exe\"" | awk '{ print $1; exit }')
    [ -n "$window" ] && icons=$(xprop -id "$window" _NET_WM_ICON | grep -o 'Icon ([0-9]* x [0-9]*)' | sort) || true
    [ -n "$icons" ] && break
    sleep 0.1
done
run "$check" close "$caption" || fail "no window '$caption'"
wait "$program" || fail "veltrane.exe --edit exits with $? when its window is closed"
[ "$icons" = "$(printf '%s\n' 'Icon (16 x 16)' 'Icon (32 x 32)')" ] || fail "the window's icons: $icons"
echo "passed"
