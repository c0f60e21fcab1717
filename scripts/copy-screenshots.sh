#!/usr/bin/env bash
# Copies the screenshots that docs/user-guide.md shows from the window tests into docs/images,
# cut to the windows on them and stored with a palette to keep them small. Run it by hand after
# the windows change, once the Windows build's tests have run:
#   bash scripts/copy-screenshots.sh [SCREENSHOT-FOLDER]   (default build/mingw/tests/gui/screenshots)
set -eu
cd "$(dirname "${BASH_SOURCE[0]}")/.."
shots=${1:-build/mingw/tests/gui/screenshots}
mkdir -p docs/images
status=0
for image in $(grep -o '](images/[^)]*\.png)' docs/user-guide.md | sed -e 's/^](images\///' -e 's/)$//' | sort -u); do
    if [ ! -f "$shots/$image" ]; then
        echo "error: no screenshot $shots/$image" >&2
        status=1
        continue
    fi
    convert "$shots/$image" -trim +repage -strip "PNG8:docs/images/$image"
    echo "docs/images/$image"
done
exit $status
