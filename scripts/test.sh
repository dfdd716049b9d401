#!/usr/bin/env bash
# Installs what is missing, then builds and tests Zarnit three ways: the normal build with every
# test, the same tests under AddressSanitizer, LeakSanitizer and UndefinedBehaviorSanitizer, and
# each fuzz target under libFuzzer for a bounded time (ZARNIT_FUZZ_SECONDS, 30 unless told).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

echo "== normal build"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DZARNIT_WERROR=ON
cmake --build build
ctest --test-dir build --output-on-failure --parallel "$(nproc)"

echo "== sanitizer build"
cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZARNIT_WERROR=ON \
    -DZARNIT_SANITIZE=ON -DZARNIT_BUILD_BENCHMARKS=OFF
cmake --build build-sanitize
ctest --test-dir build-sanitize --output-on-failure --parallel "$(nproc)"

echo "== fuzzing"
CC=clang-14 CXX=clang++-14 cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DZARNIT_FUZZ=ON -DZARNIT_FUZZ_SECONDS="${ZARNIT_FUZZ_SECONDS:-30}"
cmake --build build-fuzz
ctest --test-dir build-fuzz --output-on-failure --parallel "$(nproc)"
