#!/usr/bin/env bash
# Every test: native (with the benchmarks run briefly), sanitizer, Windows (under Wine) and fuzzing
# builds, each built once, run in parallel. The native and Windows tests make the release packages
# (build/native/veltrane-cli_*.deb, build/mingw/veltrane-*-win64.zip) and check them.
set -u
cd "$(dirname "${BASH_SOURCE[0]}")/.."
. scripts/packages.sh
bash scripts/install-deps.sh "${BUILD_PACKAGES[@]}" "${WINDOWS_PACKAGES[@]}" "${REFERENCE_PACKAGES[@]}" \
    "${FUZZ_PACKAGES[@]}" "${PACKAGING_PACKAGES[@]}" || exit 1

jobs=$(nproc)
logs=build/logs
mkdir -p "$logs"
export WINEPREFIX="$PWD/build/mingw/wineprefix" WINEDEBUG=-all WINEARCH=win64

build() { # preset
    cmake --preset "$1" >"$logs/$1.build.log" 2>&1 && cmake --build --preset "$1" -j "$jobs" >>"$logs/$1.build.log" 2>&1
}
run_native() { # preset
    build "$1" && ctest --preset "$1" -j "$jobs" >"$logs/$1.test.log" 2>&1
}
run_windows() { # the window tests need an X display: one Xvfb for the whole job, stopped by its PID
    build mingw || return 1
    local xvfb
    xvfb=$(bash scripts/xvfb-start.sh build/mingw 2>"$logs/xvfb.log") || return 1
    eval "$xvfb"
    bash scripts/wine-start.sh >"$logs/wine-prefix.log" 2>&1 || { kill "$XVFB_PID"; return 1; }
    ctest --preset mingw >"$logs/mingw.test.log" 2>&1
    local status=$?
    wineserver -k </dev/null >/dev/null 2>&1
    kill "$XVFB_PID"
    return $status
}

run_native native & native=$!
run_native native-asan & asan=$!
run_windows & windows=$!
run_native fuzz & fuzz=$!

status=0
report() { # name pid test-log other-logs...: the closing lines on success, every log on failure
    local name=$1 pid=$2 testlog=$3
    shift 3
    if wait "$pid"; then
        echo "=== $name: passed"
        grep -E 'tests passed|tests failed' "$testlog"
    else
        echo "=== $name: FAILED"
        status=1
        for log in "$@" "$testlog"; do [ -f "$log" ] && tail -n 200 "$log"; done
    fi
}
report "native" $native "$logs/native.test.log" "$logs/native.build.log"
report "native with sanitizers" $asan "$logs/native-asan.test.log" "$logs/native-asan.build.log"
report "windows under wine" $windows "$logs/mingw.test.log" "$logs/mingw.build.log" "$logs/xvfb.log" "$logs/wine-prefix.log"
report "fuzzing" $fuzz "$logs/fuzz.test.log" "$logs/fuzz.build.log"
exit $status
