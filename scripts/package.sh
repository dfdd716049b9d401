#!/usr/bin/env bash
# Installs what is missing, builds Zarnit and makes its Debian package in build/.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build --target zarnit
(cd build && cpack)
ls build/zarnit_*.deb
