#!/bin/sh
# Checks of veltrane-cli's files (show, convert and the .reg files of the display commands), each
# run in a folder of its own (tests/cli/CMakeLists.txt):
#   cli-checks.sh CHECK CLI FIXTURES CORPUS
# Exits 0 when the check passes, else 1 with the reason on stderr. A reference tool that is absent
# fails the check: scripts/test.sh installs them. A check that cannot run here (a tmpfs needs root)
# exits 77 with "VELTRANE-SKIP: reason" on stderr.
set -u
check=$1 cli=$2 fixtures=$3 corpus=$4

# A one-block, a two-block, a three-block and a four-block EDID of the corpus.
samples="0020F549CFCE 0006F9DAFC4B 02B07CBA792A 01312B4953B0"

fail() { echo "$*" >&2; exit 1; }
skip() { echo "VELTRANE-SKIP: $*" >&2; exit 77; }
need_tool() { command -v "$1" >/dev/null 2>&1 || fail "$1 is not installed (scripts/install-deps.sh installs it)"; }

# The normalised form of an EDID file: converted to .bin.
normalise() { "$cli" convert "$1" "$2" || fail "cannot convert $1"; }

# x.bin to y.inf and back to z.bin gives the normalised x.
inf_round_trip() {
    for id in $samples; do
        normalise "$corpus/$id.bin" normal.bin
        "$cli" convert "$corpus/$id.bin" "$id.inf" && "$cli" convert "$id.inf" back.bin || fail "$id: convert failed"
        cmp -s normal.bin back.bin || fail "$id: differs after the driver file"
        rm normal.bin back.bin
    done
}

# The formats that edid-decode reads decode with correct checksums in every block.
edid_decode_checksums() {
    need_tool edid-decode
    for id in $samples; do
        for format in bin txt; do
            "$cli" convert "$corpus/$id.bin" "out.$format" || fail "$id: convert to $format failed"
            edid-decode "out.$format" >decoded.txt 2>&1
            grep -q '^Checksum: 0x' decoded.txt || fail "$id.$format: no checksum decoded"
            ! grep -q 'should be' decoded.txt || fail "$id.$format: wrong checksum"
            rm "out.$format"
        done
    done
}

# The dumps of the tools themselves import to the normalised bytes.
tool_dumps() {
    for tool in xxd hexdump od edid-decode; do need_tool $tool; done
    for id in $samples; do
        normalise "$corpus/$id.bin" normal.bin
        xxd "$corpus/$id.bin" >xxd.txt
        hexdump -C "$corpus/$id.bin" >hexdump.txt
        od -A x -t x1 "$corpus/$id.bin" >od.txt
        edid-decode "$corpus/$id.bin" >edid-decode.txt
        for dump in xxd hexdump od edid-decode; do
            "$cli" convert $dump.txt back.bin || fail "$id: $dump dump does not import"
            cmp -s normal.bin back.bin || fail "$id: $dump dump imports differently"
            rm back.bin
        done
        rm normal.bin
    done
}

# The format follows --format, else the extension; the model name follows --model, else the name.
format_and_model() {
    "$cli" convert "$fixtures/office.txt" Office.inf || fail "inf"
    grep -qx 'MODEL="Office".' Office.inf || fail "model name from the file name"
    "$cli" convert "$fixtures/office.txt" x.out --format inf --model 'My "Big" One' || fail "--model"
    grep -qx 'MODEL="My ""Big"" One".' x.out || fail "quoted model name"
    "$cli" convert "$fixtures/office.txt" a.DAT || fail "dat"
    test "$(head -c 13 a.DAT)" = "$(printf 'EDID BYTES:\r\n')" || fail "dat heading"
    "$cli" convert "$fixtures/office.txt" a.bin --format txt || fail "txt"
    test "$(wc -l <a.bin)" -eq 16 || fail "txt lines"
    "$cli" convert "$fixtures/office.txt" b.bin || fail "bin"
    test "$(wc -c <b.bin)" -eq 256 || fail "bin size"
}

# --keep-identity keeps the default EDID's product PNP09FF; without it the file's ABC1234 is taken.
keep_identity() {
    "$cli" convert "$fixtures/office.txt" kept.bin --keep-identity || fail "convert"
    test "$(od -A n -t x1 -j 8 -N 4 kept.bin)" = " 41 d0 ff 09" || fail "identity not kept"
    "$cli" convert "$fixtures/office.txt" taken.bin || fail "convert"
    test "$(od -A n -t x1 -j 8 -N 4 taken.bin)" = " 04 43 34 12" || fail "identity not taken"
}

# Standard input reads as the file does: show, convert and import.
standard_input() {
    "$cli" show - <"$fixtures/office.txt" | diff - "$fixtures/office-show.txt" || fail "show -"
    cat "$fixtures/xrandr-props.txt" | "$cli" show - | diff - "$fixtures/office-show.txt" || fail "show - from a pipe"
    "$cli" convert "$fixtures/office.txt" file.bin || fail "convert"
    cat "$fixtures/office.txt" | "$cli" convert - pipe.bin || fail "convert -"
    cmp -s file.bin pipe.bin || fail "convert - differs"
    cp "$registry" file.reg && cp "$registry" pipe.reg
    "$cli" import 2 "$fixtures/office.txt" --registry file.reg || fail "import"
    cat "$fixtures/office.txt" | "$cli" import 2 - --registry pipe.reg || fail "import -"
    cmp -s file.reg pipe.reg || fail "import - differs"
}

# Directories, devices, files beyond the limits and a FIFO as the .reg file are refused at once, with
# the reason.
refused_inputs() {
    mkdir folder.reg && mkfifo fifo.reg fifo.bin
    truncate -s 65M large.reg && truncate -s 5M large.bin
    for reg in folder.reg /dev/zero fifo.reg; do
        out=$(timeout 10 "$cli" list --registry $reg 2>&1); s=$?
        test $s -eq 1 && test "$out" = "veltrane-cli: $reg is not a regular file" || fail "--registry $reg: $s $out"
    done
    out=$(timeout 10 "$cli" delete 0 --registry large.reg 2>&1); s=$?
    test $s -eq 1 && test "$out" = "veltrane-cli: large.reg is larger than 64 MiB" || fail "large .reg: $s $out"
    for input in folder.reg /dev/zero; do
        out=$(timeout 10 "$cli" show $input 2>&1); s=$?
        test $s -eq 1 && test "$out" = "veltrane-cli: $input is not a regular file or a pipe" || fail "show $input: $s $out"
    done
    out=$(timeout 10 "$cli" convert large.bin out.bin 2>&1); s=$?
    test $s -eq 1 && test "$out" = "veltrane-cli: large.bin is larger than 4 MiB" || fail "large EDID: $s $out"
    out=$(head -c 5M /dev/zero | timeout 10 "$cli" show - 2>&1); s=$?
    test $s -eq 1 && test "$out" = "veltrane-cli: standard input is larger than 4 MiB" || fail "large input: $s $out"
    test ! -e out.bin || fail "out.bin written"
    ls | grep -q '\.lock$' && fail "a refused file was locked"
    return 0
}

# Pipes as EDID inputs read as the file does, within the same limit: a FIFO, /dev/stdin and a process
# substitution (bash) for show, convert and import.
pipe_inputs() {
    mkfifo edid.fifo large.fifo
    # FIFO COMMAND [ARGUMENT]: what the command writes goes into the FIFO, given up after 10 seconds
    # should the command under test not read it.
    feed() { timeout 10 sh -c "$2"' >"$0"' "$1" "${3:-}" >/dev/null 2>&1 & }
    feed edid.fifo 'cat "$1"' "$fixtures/office.txt"
    "$cli" show edid.fifo | diff - "$fixtures/office-show.txt" || fail "show FIFO"
    cat "$fixtures/xrandr-props.txt" | "$cli" show /dev/stdin | diff - "$fixtures/office-show.txt" || fail "show /dev/stdin"
    "$cli" convert "$fixtures/office.txt" file.bin || fail "convert"
    bash -c '"$1" convert <(cat "$2") "$3"' - "$cli" "$fixtures/office.txt" substituted.bin || fail "convert <(...)"
    cmp -s file.bin substituted.bin || fail "convert <(...) differs"
    cp "$registry" file.reg && cp "$registry" pipe.reg
    "$cli" import 2 "$fixtures/office.txt" --registry file.reg || fail "import"
    feed edid.fifo 'cat "$1"' "$fixtures/office.txt"
    "$cli" import 2 edid.fifo --registry pipe.reg || fail "import FIFO"
    cmp -s file.reg pipe.reg || fail "import FIFO differs"
    feed large.fifo 'head -c 5M /dev/zero'
    out=$(timeout 10 "$cli" show large.fifo 2>&1); s=$?
    test $s -eq 1 && test "$out" = "veltrane-cli: large.fifo is larger than 4 MiB" || fail "large FIFO: $s $out"
    wait
}

# A full disk: a failed save or export leaves the .reg file and OUT byte for byte as they were.
full_disk() {
    test "$(id -u)" -eq 0 || skip "a small tmpfs needs root"
    mkdir disk && mount -t tmpfs -o size=64k tmpfs disk 2>/dev/null || skip "tmpfs cannot be mounted here"
    cp "$registry" disk/displays.reg && cp "$registry" before.reg
    "$cli" convert "$fixtures/office.txt" disk/out.inf && cp disk/out.inf before.inf || { umount disk; fail "convert"; }
    dd if=/dev/zero of=disk/filler bs=1k 2>/dev/null
    out=$("$cli" import 2 "$fixtures/office.txt" --registry disk/displays.reg 2>&1); s=$?
    # A driver file larger than the page that rewriting the old one in place would free.
    out2=$("$cli" convert "$fixtures/xrandr-props.txt" disk/out.inf --model "$(printf '%5000s' | tr ' ' x)" 2>&1); s2=$?
    cmp -s disk/displays.reg before.reg; same=$?
    cmp -s disk/out.inf before.inf; same2=$?
    left=$(ls disk | grep -c '\.tmp$')
    umount disk
    test $s -eq 1 && test "$out" = "veltrane-cli: the registry file disk/displays.reg was not replaced: no space left on the device
An error occurred while saving. Not all changes were saved." || fail "import: $s $out"
    test $s2 -eq 1 && test "$out2" = "Failed to write file." || fail "convert: $s2 $out2"
    test $same -eq 0 || fail "the .reg file changed"
    test $same2 -eq 0 || fail "OUT changed"
    test "$left" -eq 0 || fail "temporary files left"
}

# Killed at any moment of a save, the file holds its old bytes or its new ones; the next save works.
kill_during_save() {
    cp "$registry" old.reg && cp "$registry" new.reg
    "$cli" import 2 "$fixtures/office.txt" --registry new.reg || fail "import"
    for i in $(seq 1 40); do
        cp old.reg displays.reg
        "$cli" import 2 "$fixtures/office.txt" --registry displays.reg 2>/dev/null &
        pid=$!
        sleep "0.00$(( i % 10 ))"
        kill -9 $pid 2>/dev/null
        wait $pid 2>/dev/null
        cmp -s displays.reg old.reg || cmp -s displays.reg new.reg || fail "run $i left other bytes"
    done
    cp old.reg displays.reg
    "$cli" import 2 "$fixtures/office.txt" --registry displays.reg || fail "the save after the kills"
    cmp -s displays.reg new.reg || fail "the save after the kills wrote other bytes"
    # It removed what the killed saves left.
    ! ls | grep -q '\.tmp$' || fail "temporary files left after a save: $(ls | grep '\.tmp$')"
}

# Two imports into one .reg file at once: every one that succeeds keeps its change, the file reads.
concurrent_imports() {
    cp "$registry" both.reg
    "$cli" import 2 "$fixtures/office.txt" --registry both.reg && "$cli" import 3 "$fixtures/office.txt" --registry both.reg || fail "import"
    cp "$registry" office.reg && "$cli" import 2 "$fixtures/office.txt" --registry office.reg || fail "import 2"
    cp "$registry" lab.reg && "$cli" import 3 "$fixtures/office.txt" --registry lab.reg || fail "import 3"
    for i in $(seq 1 60); do
        cp "$registry" displays.reg
        "$cli" import 'ABC1234\1&inst' "$fixtures/office.txt" --registry displays.reg 2>>errors.txt & a=$!
        "$cli" import 'DEL4001\5&a' "$fixtures/office.txt" --registry displays.reg 2>>errors.txt & b=$!
        wait $a; sa=$?
        wait $b; sb=$?
        case "$sa$sb" in
            00) expected=both.reg ;;
            01) expected=office.reg ;;
            10) expected=lab.reg ;;
            *) fail "run $i: both failed: $(cat errors.txt)" ;;
        esac
        cmp -s displays.reg $expected || fail "run $i (exit $sa $sb): a change was lost"
    done
}

# Every check that runs the display commands starts from this file.
registry="$fixtures/../../fixtures/four-displays.reg"
$check
