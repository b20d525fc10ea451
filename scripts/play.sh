#!/usr/bin/env bash
# Builds what the game needs (the program and its cooked assets, not the tests and benchmarks) and
# starts it; arguments go to the program (try --help).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
jobs=${LARKSPUR_JOBS:-$(nproc)}
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
if [[ ! -x build/app/larkspur ]]; then
  echo "First build: the program and its art, sounds and fonts; about six minutes on 2 cores, later builds only redo what changed." >&2
fi
cmake --build build -j "$jobs" --target larkspur larkspur_assets
exec build/app/larkspur "$@"
