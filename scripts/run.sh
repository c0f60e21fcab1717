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
# Every exit stops the Wine server of the prefix and Xvfb, from before either starts.
XVFB_PID=
stop() {
    wineserver -k </dev/null >/dev/null 2>&1 || true
    [ -z "$XVFB_PID" ] || kill "$XVFB_PID" 2>/dev/null || true
}
trap stop EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
# The display comes first: Wine's services start on it.
x=$(bash scripts/xvfb-start.sh "$run")
eval "$x"
bash scripts/wine-start.sh
cd "$run"
timeout 120 wine reg import ../../tests/fixtures/four-displays.reg </dev/null >/dev/null 2>&1
rm -f test.log
echo "wine veltrane.exe"
status=0
timeout 120 wine ../mingw/veltrane.exe </dev/null || status=$?
echo "exit code $status; test.log:"
cat test.log
