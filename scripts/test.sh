#!/usr/bin/env bash
# Builds the game and runs every test: once in the normal build, once under the sanitizers.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
# LARKSPUR_JOBS caps the parallel jobs on a shared machine.
jobs=${LARKSPUR_JOBS:-$(nproc)}

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"

cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DLARKSPUR_SANITIZE=ON -DLARKSPUR_BENCHMARKS=OFF >/dev/null
cmake --build build-asan -j "$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-asan --output-on-failure -j "$jobs"

# The web page in a real browser.
scripts/web-test.sh
