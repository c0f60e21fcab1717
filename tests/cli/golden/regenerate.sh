#!/bin/sh
# Writes the expected `show` output of every sample EDID that edids.tsv lists (ID, what it shows):
#   sh tests/cli/golden/regenerate.sh [CLI [CORPUS]]
# Run by hand after a change to what `show` prints, and review the diff before committing it.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
cli=${1:-$here/../../../build/native/veltrane-cli}
corpus=${2:-$here/../../fixtures/corpus-sample}
cut -f 1 "$here/edids.tsv" | while read -r id; do
    "$cli" show "$corpus/edid/$id.bin" >"$here/$id.txt"
done
