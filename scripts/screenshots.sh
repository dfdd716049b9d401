#!/usr/bin/env bash
# Makes the README's screenshots in docs/: builds the screenshot program and runs it under Xvfb
# with openbox, so that the windows have their real frames and fonts.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build --target zarnit_screenshots
source scripts/xvfb-session.sh 95
build/zarnit_screenshots docs
