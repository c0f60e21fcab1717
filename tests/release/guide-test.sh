#!/usr/bin/env bash
# The user guide against the program: every image it shows is in docs/images and every image there
# is shown; every task (a "## " section) shows a window and names the controls it uses; and every
# bold text, the guide's mark for a control's caption, is a caption of the program: a string literal
# of the sources given (ui/ with its framework, the model's kind tables, which name the data block
# types, and the captions the views share), or one entry of a literal's "\0"-separated list, without
# the blanks around it.
# Usage: guide-test.sh GUIDE SOURCE... (each a folder or a file)
set -eu
guide=$1
shift
sources=("$@")
images=$(dirname "$guide")/images
status=0
fail() {
    echo "FAIL: $*" >&2
    status=1
}

captions=$(find "${sources[@]}" -name '*.cpp' -o -name '*.h' | sort | xargs cat | grep -o '"[^"]*"' | sed -e 's/^"//' -e 's/"$//' -e 's/\\0/\n/g' |
    sed -e 's/^ *//' -e 's/ *$//' | sort -u)

shown=$(grep -o '](images/[^)]*)' "$guide" | sed -e 's/^](images\///' -e 's/)$//' | sort -u)
for image in $shown; do
    [ -f "$images/$image" ] || fail "the guide shows images/$image, which does not exist"
done
for file in "$images"/*.png; do
    [ -e "$file" ] || continue
    grep -qxF "$(basename "$file")" <<<"$shown" || fail "images/$(basename "$file") is not shown by the guide"
done

while IFS= read -r caption; do
    grep -qxF -e "$caption" <<<"$captions" || fail "**$caption** is not a caption of ${sources[*]}"
done < <(grep -o '\*\*[^*]*\*\*' "$guide" | sed -e 's/^\*\*//' -e 's/\*\*$//')

tasks=0
while IFS= read -r title; do
    tasks=$((tasks + 1))
    section=$(awk -v title="$title" '$0 == title { inside = 1; next } /^## / { inside = 0 } inside' "$guide")
    grep -q '](images/' <<<"$section" || fail "the task '$title' shows no window"
    grep -q '\*\*[^*]*\*\*' <<<"$section" || fail "the task '$title' names no control"
done < <(grep '^## ' "$guide")
[ "$tasks" -gt 0 ] || fail "the guide has no tasks"
exit $status
