#!/usr/bin/env bash
# The main job: builds veltrane.exe and runs its start-up pass under Wine on a prefix of its own,
# with the project's example displays beside the monitor that Wine records, then prints the
# diagnostic log that the pass wrote.
set -eu
cd "$(dirname "${BASH_SOURCE[0]}")/.."
. scripts/packages.sh
bash scripts/install-deps.sh "${BUILD_PACKAGES[@]}" "${WINDOWS_PACKAGES[@]}"
cmake --preset mingw >/dev/null
cmake --build --preset mingw -j "$(nproc)" --target veltrane >/dev/null

run=build/run
mkdir -p "$run"
export WINEPREFIX="$PWD/$run/wineprefix" WINEDEBUG=-all WINEARCH=win64
bash scripts/wine-start.sh
x=$(bash scripts/xvfb-start.sh "$run")
eval "$x"
trap 'wineserver -k </dev/null >/dev/null 2>&1; kill "$XVFB_PID"' EXIT
cd "$run"
timeout 120 wine reg import ../../tests/fixtures/four-displays.reg </dev/null >/dev/null 2>&1
rm -f test.log
# Wine starts its desktop on a new display with the first window programs, and a window cannot be
# created before it is up: a start that wrote no log at all is repeated.
echo "wine veltrane.exe"
for _ in 1 2 3; do
    status=0
    timeout 120 wine ../mingw/veltrane.exe </dev/null || status=$?
    [ -f test.log ] && break
done
echo "exit code $status; test.log:"
cat test.log
