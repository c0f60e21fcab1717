#!/usr/bin/env bash
# Starts an X server for the window tests and prints the commands that use and stop it:
#   eval "$(bash scripts/xvfb-start.sh FOLDER)"   ...   kill "$XVFB_PID"
# FOLDER receives display.txt, in which the server writes its display number when it is ready.
set -eu
folder=${1:-build}
mkdir -p "$folder"
rm -f "$folder/display.txt"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$folder/display.txt" </dev/null >/dev/null 2>&1 &
pid=$!
# Interrupted before the caller knows the PID, it stops the server itself.
trap 'kill "$pid" 2>/dev/null; exit 1' INT TERM
for _ in $(seq 100); do
    [ -s "$folder/display.txt" ] && break
    sleep 0.1
done
if [ ! -s "$folder/display.txt" ]; then
    kill "$pid" 2>/dev/null
    echo "error: Xvfb did not start" >&2
    exit 1
fi
echo "export DISPLAY=:$(head -n 1 "$folder/display.txt") XVFB_PID=$pid"
