#!/usr/bin/env bash
# The main job: builds Veltrane's command-line tool and computes a timing with it.
set -eu
cd "$(dirname "${BASH_SOURCE[0]}")/.."
. scripts/packages.sh
bash scripts/install-deps.sh "${BUILD_PACKAGES[@]}"
cmake --preset native >/dev/null
cmake --build --preset native -j "$(nproc)" --target veltrane-cli >/dev/null
echo "veltrane-cli timing lcd-standard 1920 1080 60"
build/native/veltrane-cli timing lcd-standard 1920 1080 60
