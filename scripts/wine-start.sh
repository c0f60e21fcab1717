#!/usr/bin/env bash
# Prepares the prefix named by WINEPREFIX and starts its server and services for a whole job,
# detached from the caller's output (services inherit the first Wine process's stdout).
# End the job with: wineserver -k
set -eu
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
"$here/wine-prefix.sh"
export WINEDEBUG="${WINEDEBUG:--all}" WINEARCH=win64
setsid wineserver -p </dev/null >/dev/null 2>&1 &
timeout 120 wine cmd /c exit </dev/null >/dev/null 2>&1
