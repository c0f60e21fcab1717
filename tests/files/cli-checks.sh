#!/bin/sh
# Checks of veltrane-cli convert, each run in a folder of its own (tests/cli/CMakeLists.txt):
#   cli-checks.sh CHECK CLI FIXTURES CORPUS
# Exits 0 when the check passes, else 1 with the reason on stderr. A reference tool that is absent
# fails the check: scripts/test.sh installs them.
set -u
check=$1 cli=$2 fixtures=$3 corpus=$4

# A one-block, a two-block, a three-block and a four-block EDID of the corpus.
samples="0020F549CFCE 0006F9DAFC4B 02B07CBA792A 01312B4953B0"

fail() { echo "$*" >&2; exit 1; }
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

$check
