#!/usr/bin/env bash
# Installs what is missing, builds Zarnit with its tests and runs every test under CTest.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DZARNIT_WERROR=ON
cmake --build build
ctest --test-dir build --output-on-failure
