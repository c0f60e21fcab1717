#!/usr/bin/env bash
# Runs a Windows program under Wine on a private prefix (created on first use).
# WINEPREFIX may be set by the caller; otherwise the prefix lives in the current folder.
set -eu
export WINEPREFIX="${WINEPREFIX:-$PWD/wineprefix}"
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEARCH=win64
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
"$here/wine-prefix.sh"
exec timeout "${VELTRANE_WINE_TIMEOUT:-600}" wine "$@"
