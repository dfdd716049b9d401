#!/usr/bin/env bash
# Installs what is missing, builds Zarnit and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build --target zarnit
exec build/zarnit
