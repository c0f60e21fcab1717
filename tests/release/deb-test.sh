#!/usr/bin/env bash
# The Debian package as a user gets it: unpacked into a temporary root, its veltrane-cli prints the
# version and shows a corpus EDID as the built one does, lintian reports nothing, and the manual page
# and the bash completion know every command and option of the usage text.
# Usage: deb-test.sh PACKAGE VERSION BUILT-CLI CORPUS-EDID-FOLDER
set -eu
deb=$1 version=$2 built=$3 corpus=$4
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

dpkg-deb -x "$deb" "$root"
cli=$root/usr/bin/veltrane-cli
[ "$("$cli" --version)" = "veltrane-cli $version" ] || fail "--version prints '$("$cli" --version)'"

edid=$corpus/0006F9DAFC4B.bin
if [ -f "$edid" ]; then
    "$cli" show "$edid" >"$root/packaged.txt" || fail "show $edid exits with $?"
    "$built" show "$edid" >"$root/built.txt"
    [ "$(head -n 1 "$root/packaged.txt")" = "PHLC18F - PHL 276E8V" ] || fail "show prints another display"
    cmp -s "$root/packaged.txt" "$root/built.txt" || fail "show differs from the built program's"
else
    echo "corpus absent: show not checked ($edid)"
fi

lintian --fail-on error,warning "$deb" || fail "lintian"

usage=$("$cli" help)
commands=$(sed -n 's/^\(Usage:\|  or:\) *veltrane-cli \([^ ]*\).*/\2/p' <<<"$usage")
[ "$(wc -l <<<"$commands")" -eq "$(wc -l <<<"$usage")" ] || fail "a usage line without a command"
options=$(grep -o -e '--[a-z-]*' <<<"$usage" | sort -u)

# The manual page, with roff's escapes and fonts taken out.
man=$(zcat "$root/usr/share/man/man1/veltrane-cli.1.gz" | sed -e 's/\\f[BIRP]//g' -e 's/\\[,/]//g' -e 's/\\-/-/g')
synopsis=$(sed -n '/^\.SH SYNOPSIS/,/^\.SH/p' <<<"$man" | tr '\n' ' ')
for command in $commands; do
    [[ $synopsis == *".B veltrane-cli $command "* ]] || fail "the manual page does not name the command $command"
done
for option in $options; do
    grep -q -F -e "$option" <<<"$man" || fail "the manual page does not name the option $option"
done

# The completion, as bash calls it, with the packaged program first on the path.
. "$root/usr/share/bash-completion/completions/veltrane-cli"
complete_words() { # the words of a command line; completes the last one
    COMP_WORDS=("$@")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMPREPLY=()
    _veltrane_cli
    printf '%s\n' "${COMPREPLY[@]}" | sort
}
export PATH="$root/usr/bin:$PATH"
[ "$(complete_words veltrane-cli '')" = "$(sort -u <<<"$commands")" ] || fail "completion of the commands"
[ "$(complete_words veltrane-cli con)" = "convert" ] || fail "completion of a command's beginning"
[ "$(complete_words veltrane-cli export 0 out.bin --format '')" = "$(printf '%s\n' bin dat inf txt)" ] ||
    fail "completion of the values of --format"
[ "$(complete_words veltrane-cli import 0 x.bin --)" = "$(printf '%s\n' --complete --drm --live --registry --root)" ] ||
    fail "completion of the options of import"
[ "$(complete_words veltrane-cli delete 0 --drm --)" = "$(printf '%s\n' --drm --live --root)" ] ||
    fail "completion of the options of delete after --drm"
[ "$(complete_words veltrane-cli timing lcd)" = "$(printf '%s\n' lcd-native lcd-reduced lcd-standard)" ] ||
    fail "completion of the timing modes"
[ "$(complete_words veltrane-cli l)" = "list" ] || fail "completion of a command named twice"
echo "passed"
