#!/usr/bin/env bash
# The Windows zip as a user gets it: unpacked into an empty folder, it holds the two programs, the
# README and the license; from there veltrane.exe runs its start-up pass and shows its icon, and
# veltrane-cli.exe prints the version; both carry the version resource that Explorer shows.
# Usage: zip-test.sh ZIP VERSION WINE-RUN CHECK-PROGRAM   (the window needs DISPLAY)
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

icons=$(run "$check" window "Z:$folder/veltrane.exe") || fail "no window of veltrane.exe --edit: $icons"
[ "$icons" = "$(printf '%s\n' SmallIcon=16x16 BigIcon=32x32 Exit=0)" ] || fail "the window's icons: $icons"
echo "passed"
