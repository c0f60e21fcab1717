#!/usr/bin/env bash
# Every test: native (with the benchmarks run briefly), sanitizer, Windows (under Wine) and fuzzing
# builds, each built once, run in parallel. The native and Windows tests make the release packages
# (build/native/veltrane-cli_*.deb, build/mingw/veltrane-*-win64.zip) and check them.
set -u
cd "$(dirname "${BASH_SOURCE[0]}")/.."
. scripts/packages.sh
bash scripts/install-deps.sh "${BUILD_PACKAGES[@]}" "${WINDOWS_PACKAGES[@]}" "${REFERENCE_PACKAGES[@]}" \
    "${FUZZ_PACKAGES[@]}" "${PACKAGING_PACKAGES[@]}" "${KERNEL_TEST_PACKAGES[@]}" || exit 1

jobs=$(nproc)
logs=build/logs
mkdir -p "$logs"
export WINEPREFIX="$PWD/build/mingw/wineprefix" WINEDEBUG=-all WINEARCH=win64
xvfb_pid_file="$logs/xvfb.pid"
rm -f "$xvfb_pid_file"

# Each job runs in a process group of its own, so that stopping a job stops its tools and tests;
# every exit of this script stops the jobs, the Wine server and Xvfb.
set -m
stop_windows() { # the Wine server of the prefix and the Xvfb of the Windows job, by its PID
    wineserver -k </dev/null >/dev/null 2>&1
    [ -s "$xvfb_pid_file" ] && kill "$(cat "$xvfb_pid_file")" 2>/dev/null
    rm -f "$xvfb_pid_file"
}
stop_all() {
    trap - EXIT INT TERM
    for pid in $(jobs -p); do kill -- "-$pid" 2>/dev/null; done
    stop_windows
}
trap stop_all EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

build() { # preset
    cmake --preset "$1" >"$logs/$1.build.log" 2>&1 && cmake --build --preset "$1" -j "$jobs" >>"$logs/$1.build.log" 2>&1
}
run_native() { # preset
    build "$1" && ctest --preset "$1" -j "$jobs" >"$logs/$1.test.log" 2>&1
}
run_windows() { # the window tests need an X display: one Xvfb for the whole job, stopped by its PID
    build mingw || return 1
    trap stop_windows EXIT
    local xvfb
    xvfb=$(bash scripts/xvfb-start.sh build/mingw 2>"$logs/xvfb.log") || return 1
    eval "$xvfb"
    echo "$XVFB_PID" >"$xvfb_pid_file"
    # A fresh prefix for every run: one that was stopped may have left test displays or a screen
    # DPI in the last one.
    rm -rf "$WINEPREFIX"
    bash scripts/wine-start.sh >"$logs/wine-prefix.log" 2>&1 || return 1
    ctest --preset mingw >"$logs/mingw.test.log" 2>&1
}

run_native native </dev/null & native=$!
run_native native-asan </dev/null & asan=$!
run_windows </dev/null & windows=$!
run_native fuzz </dev/null & fuzz=$!

# Skipped tests: those that CTest lists as not run, and the GoogleTest cases skipped inside a test
# that CTest counts as passed (the Windows build runs its GoogleTest executable as one test).
skipped() { # test-log build-folder
    local listed inner
    listed=$(grep -cE ' \(Skipped\)$' "$1")
    inner=$(awk '/^[0-9]+\/[0-9]+ Testing: / { n = 0 } /^\[  SKIPPED \] .* \([0-9]+ ms\)$/ { n++ }
                 /^Test Passed\.$/ { inner += n } END { print inner + 0 }' "$2/Testing/Temporary/LastTest.log" 2>/dev/null)
    echo "$((listed + inner)) tests skipped"
    grep -E ' \(Skipped\)$' "$1"
}

status=0
report() { # name pid build-folder test-log other-logs...: the closing lines on success, every log on failure
    local name=$1 pid=$2 folder=$3 testlog=$4
    shift 4
    if wait "$pid"; then
        echo "=== $name: passed"
        grep -E 'tests passed|tests failed' "$testlog"
        skipped "$testlog" "$folder"
    else
        echo "=== $name: FAILED"
        status=1
        for log in "$@" "$testlog"; do [ -f "$log" ] && tail -n 200 "$log"; done
    fi
}
report "native" $native build/native "$logs/native.test.log" "$logs/native.build.log"
report "native with sanitizers" $asan build/native-asan "$logs/native-asan.test.log" "$logs/native-asan.build.log"
report "windows under wine" $windows build/mingw "$logs/mingw.test.log" "$logs/mingw.build.log" "$logs/xvfb.log" \
    "$logs/wine-prefix.log"
report "fuzzing" $fuzz build/fuzz "$logs/fuzz.test.log" "$logs/fuzz.build.log"
exit $status
