#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (AddressSanitizer and UndefinedBehaviorSanitizer on) in
# build-fuzz/ and runs each for a bounded time, starting from the hand-made inputs in
# fuzz/corpus/<target>/ and from what earlier runs found (build-fuzz/corpus/<target>/).
# Exits non-zero when a target found a fault, naming the input that shows it.
#
# Usage: scripts/fuzz.sh [-t SECONDS] [TARGET...]
#   -t SECONDS  time per target (default: $LARKSPUR_FUZZ_SECONDS, else 45)
#   TARGET      run only these (default: all of them)
# LARKSPUR_JOBS caps the parallel build jobs on a shared machine.
set -euo pipefail
cd "$(dirname "$0")/.."

all_targets=(fuzz_saved_values fuzz_automation fuzz_templates fuzz_text_tables fuzz_remote_config)
seconds=${LARKSPUR_FUZZ_SECONDS:-45}
while getopts "t:h" option; do
  case $option in
    t) seconds=$OPTARG ;;
    *) sed -n '2,10p' "$0" | sed 's/^# \{0,1\}//'; exit 2 ;;
  esac
done
shift $((OPTIND - 1))
targets=("$@")
[[ ${#targets[@]} -eq 0 ]] && targets=("${all_targets[@]}")
for t in "${targets[@]}"; do
  [[ " ${all_targets[*]} " == *" $t "* ]] || { echo "no fuzz target '$t' (there are: ${all_targets[*]})" >&2; exit 2; }
done
[[ $seconds =~ ^[1-9][0-9]*$ ]] || { echo "-t takes a whole number of seconds, not '$seconds'" >&2; exit 2; }

scripts/setup.sh clang libclang-rt-dev
jobs=${LARKSPUR_JOBS:-$(nproc)}
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLARKSPUR_FUZZ=ON \
  -DLARKSPUR_SANITIZE=ON -DLARKSPUR_TESTS=OFF -DLARKSPUR_BENCHMARKS=OFF >/dev/null
cmake --build build-fuzz -j "$jobs" --target "${targets[@]}"

status=0
for t in "${targets[@]}"; do
  corpus=build-fuzz/corpus/$t
  artifacts=build-fuzz/artifacts/$t
  log=build-fuzz/$t.log
  mkdir -p "$corpus" "$artifacts"
  echo "== $t: ${seconds} s"
  # New inputs go to the first folder; the committed seeds are only read. A single input that
  # runs past 10 s counts as a fault (a hang), as does a leak.
  if build-fuzz/fuzz/$t -max_total_time="$seconds" -timeout=10 -max_len=65536 -print_final_stats=1 \
      -artifact_prefix="$artifacts/" "$corpus" "fuzz/corpus/$t" >"$log" 2>&1; then
    grep -E '^stat::number_of_executed_units|^stat::new_units_added' "$log" | tr '\n' ' '
    echo
  else
    status=1
    echo "$t found a fault; the log is $log"
    grep -E '^==[0-9]+==ERROR|runtime error|^SUMMARY' "$log" | head -n 3 || true
    grep -o 'Test unit written to .*' "$log" | sed 's/^Test unit written to /the input: /' || true
  fi
done
exit $status
