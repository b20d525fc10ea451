#!/usr/bin/env bash
# Builds the game and runs every test: once in the normal build, once under the address and
# undefined-behaviour sanitizers, the threaded ones under the thread sanitizer, and the web page
# in a real browser.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
# LARKSPUR_JOBS caps the parallel jobs on a shared machine.
jobs=${LARKSPUR_JOBS:-$(nproc)}

# The includes follow the layers (the folder graph is printed; a wrong arrow stops here).
scripts/check-layers.sh

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"

cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DLARKSPUR_SANITIZE=ON -DLARKSPUR_BENCHMARKS=OFF >/dev/null
cmake --build build-asan -j "$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-asan --output-on-failure -j "$jobs"

# ThreadSanitizer over the tests that start threads (label "threads"): only their programs, the
# game and its assets are built.
cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=Debug -DLARKSPUR_SANITIZE=thread -DLARKSPUR_BENCHMARKS=OFF >/dev/null
cmake --build build-tsan -j "$jobs" --target services_tests app_tests larkspur larkspur_assets
TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 \
  ctest --test-dir build-tsan --output-on-failure -j "$jobs" -L threads

# The web page in a real browser.
scripts/web-test.sh
