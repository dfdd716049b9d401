#!/usr/bin/env bash
# Makes the README's screenshots in docs/: builds the screenshot program and runs it under Xvfb
# with openbox, so that the windows have their real frames and fonts.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build --target zarnit_screenshots
number=95
while [ -e "/tmp/.X$number-lock" ]; do number=$((number + 1)); done
Xvfb ":$number" -screen 0 1600x1000x24 -nolisten tcp &
server=$!
trap 'kill $server ${manager:-} 2>/dev/null || true' EXIT
export DISPLAY=":$number" XDG_RUNTIME_DIR="$(mktemp -d)"
for _ in $(seq 50); do xdotool getdisplaygeometry > /dev/null 2>&1 && break; sleep 0.1; done
openbox &
manager=$!
for _ in $(seq 50); do [ -n "$(xdotool get_desktop 2>/dev/null)" ] && break; sleep 0.1; done
build/zarnit_screenshots docs
