#!/usr/bin/env bash
# Makes the Wine prefix named by WINEPREFIX ready for tests: booted, fonts, settings, server kept.
set -eu
: "${WINEPREFIX:?WINEPREFIX must name the prefix}"
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEARCH=win64
ready="$WINEPREFIX/.veltrane-ready"
[ -f "$ready" ] && exit 0
mkdir -p "$WINEPREFIX"
exec 9>"$WINEPREFIX/.veltrane-lock"
flock 9
[ -f "$ready" ] && exit 0
WINEDLLOVERRIDES="mscoree,mshtml=" timeout 300 wineboot -i </dev/null >/dev/null 2>&1
timeout 120 wineserver -w
if [ -d /usr/share/wine/fonts ]; then
    cp /usr/share/wine/fonts/* "$WINEPREFIX/drive_c/windows/Fonts/" 2>/dev/null || true
fi
settings="$WINEPREFIX/veltrane-settings.reg"
printf '%s\r\n' 'REGEDIT4' '' \
    '[HKEY_CURRENT_USER\Software\Wine\X11 Driver]' '"Managed"="N"' '' \
    '[HKEY_CURRENT_USER\Software\Wine\WineDbg]' '"ShowCrashDialog"=dword:00000000' '' >"$settings"
timeout 120 wine reg import "$settings" </dev/null >/dev/null 2>&1
timeout 120 wineserver -w
touch "$ready"
