#!/bin/sh
# Picks the committed sample of the EDID corpus (tests/fixtures/corpus-sample) from index.tsv:
#   sh scripts/pick-corpus-sample.sh [CORPUS]
# First the EDIDs that tests name (the golden `show` inputs of tests/cli/golden/edids.tsv and the
# samples of tests/files/cli-checks.sh); then, in file name order, every EDID that has a feature
# value that fewer than CAP picked EDIDs have yet. The features are the index's columns below, each
# value of a list column on its own (an extension tag, a CEA-861 data block kind, a flag, ...).
# Files of more than 1024 bytes are left out. Writes edid/*.bin and index.tsv (the picked rows).
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
corpus=${1:-$here/../shared/corpus}
sample=$here/tests/fixtures/corpus-sample
cap=2
named=$(cut -f 1 "$here/tests/cli/golden/edids.tsv"; sed -n 's/^samples="\(.*\)"$/\1/p' "$here/tests/files/cli-checks.sh")

rm -rf "$sample/edid"
mkdir -p "$sample/edid"
echo "$named" | tr ' ' '\n' | sort -u | awk -v cap=$cap -v columns="flags blocks version digital ext_tags checksums_ok bad_checksum_blocks base_descriptors n_dtd_base fd_offsets fd_timing_support cea_revisions cea_data_blocks n_dtd_cea vtb_counts displayid_versions displayid_tags displayid_cta_data_blocks" '
    # The features of a row: column=value for each value of the columns, empty lists as "none".
    function features(row, out,    n, i, c, values, k, m) {
        n = 0
        for (i = 1; i <= ncolumns; i++) {
            c = column[wanted[i]]
            m = split(row[c] == "" ? "none" : row[c], values, ",")
            for (k = 1; k <= m; k++) out[++n] = wanted[i] "=" values[k]
        }
        return n
    }
    function take(i,    f, n, k) {
        picked[i] = 1
        split(lines[i], row, "\t")
        n = features(row, f)
        for (k = 1; k <= n; k++) count[f[k]]++
    }
    FNR == NR { named[$1 ".bin"] = 1; next }
    FNR == 1 { header = $0; for (i = 1; i <= NF; i++) column[$i] = i; ncolumns = split(columns, wanted, " "); next }
    { lines[++rows] = $0; if (named[$1]) take(rows) }
    END {
        for (i = 1; i <= rows; i++) {
            if (picked[i]) continue
            split(lines[i], row, "\t")
            if (row[column["size"]] > 1024) continue
            n = features(row, f)
            for (k = 1; k <= n; k++) if (count[f[k]] < cap) { take(i); break }
        }
        print header
        for (i = 1; i <= rows; i++) if (picked[i]) print lines[i]
    }
' FS='\t' - "$corpus/index.tsv" >"$sample/index.tsv"
tail -n +2 "$sample/index.tsv" | cut -f 1 | while read -r file; do
    cp "$corpus/edid/$file" "$sample/edid/$file"
done
echo "$(($(wc -l <"$sample/index.tsv") - 1)) EDIDs in $sample"
