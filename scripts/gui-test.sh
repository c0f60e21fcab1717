#!/usr/bin/env bash
# Runs a window-driver test program under Wine and takes the screenshots it asks for: the driver
# writes NAME.ready into the screenshot folder, this script saves the X display as NAME.png with
# ImageMagick and answers with NAME.done.
# Usage: gui-test.sh SCREENSHOT-FOLDER PROGRAM [ARGUMENTS...]   (DISPLAY names the X server)
set -u
if [ -z "${DISPLAY:-}" ]; then
    echo "error: the window tests need an X display; start one with scripts/xvfb-start.sh" >&2
    exit 1
fi
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
shots=$1
shift
mkdir -p "$shots"
rm -f "$shots"/*.ready "$shots"/*.done "$shots"/*.png

answer_requests() {
    while true; do
        for ready in "$shots"/*.ready; do
            [ -e "$ready" ] || continue
            name="${ready%.ready}"
            rm -f "$ready"
            import -window root "$name.png" && touch "$name.done"
        done
        sleep 0.1
    done
}
answer_requests &
watcher=$!
VELTRANE_SCREENSHOT_DIR="Z:$shots" bash "$here/wine-run.sh" "$@"
status=$?
kill "$watcher"
wait "$watcher" 2>/dev/null
exit $status
