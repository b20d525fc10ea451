#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (AddressSanitizer on) and runs each for a bounded time,
# first over the inputs that once found a fault (fuzz/regressions/<target>/), then on new ones.
# Usage: scripts/fuzz.sh [SECONDS_PER_TARGET]   (default 60)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
seconds=${1:-60}
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLARKSPUR_FUZZ=ON \
  -DLARKSPUR_SANITIZE=ON -DLARKSPUR_TESTS=OFF -DLARKSPUR_BENCHMARKS=OFF >/dev/null
targets=(fuzz_saved_values fuzz_automation fuzz_templates)
cmake --build build-fuzz -j 2 --target "${targets[@]}"
status=0
for t in "${targets[@]}"; do
  corpus=build-fuzz/corpus/$t
  mkdir -p "$corpus" "fuzz/regressions/$t"
  echo "== $t: ${seconds}s"
  if ! build-fuzz/fuzz/$t -max_total_time="$seconds" -max_len=65536 -artifact_prefix="build-fuzz/$t-" \
      "$corpus" "fuzz/regressions/$t" 2>"build-fuzz/$t.log"; then
    echo "$t found a fault: see build-fuzz/$t.log and build-fuzz/$t-*; add the input to fuzz/regressions/$t/"
    status=1
  fi
  tail -n 1 "build-fuzz/$t.log"
done
exit $status
