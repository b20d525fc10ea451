#!/usr/bin/env bash
# The budgets the game is held to, measured on the built program and its benchmarks. Prints one
# row a measure (the figure, its budget, pass or fail) and exits 1 when any figure is past its
# budget. Not a test: it runs for minutes, on the machine as loaded as it happens to be.
#   1. start-up to the first drawn title page, within 1.2 x a minimal SDL program that decodes and
#      draws six 720 x 720 layers (build/bench/larkspur_minimal_start), both at 450 x 800, run in
#      turn, the median of --runs each: headless, and (with xvfb-run) in a window, both presenting
#      in step with the display;
#   2. a still page (the title page, then the game page) for 10 s: no repaint, under 0.5 % of a core;
#   3. private memory at most 64 MiB over a whole playthrough, headless and (with xvfb-run) in a
#      window, and peak resident memory at most 150 MiB in the window;
#   4. at most one commit per player action over the playthrough (two for the input that solves a
#      board: the solution, then the way on), and a flag written through within 1.5 x a bare
#      SQLite upsert and commit (median real times of bench/datamodel_bench.cpp and
#      bench/store_bench.cpp, repetitions interleaved; the same WAL journal, synchronous=FULL and
#      exclusive lock);
#   5. the whole game played through in --headless --fast under 10 s of wall time;
#   6. frame times while the game page at 720 x 1280 fades over its six picture layers (work per
#      drawn frame, real clock, headless): median and 99th percentile within a 60 Hz frame.
#
#   bench/budgets.sh [--runs N]
#
# (--startup-only [--window] prints the two start-up medians alone: the script runs itself so
# under xvfb-run.)
set -euo pipefail
cd "$(dirname "$0")/.."

program=build/app/larkspur
minimal=build/bench/larkspur_minimal_start
benchmarks=build/bench/larkspur_bench
runs=5
startup_only=0
mode=(--headless)
while [[ $# -gt 0 ]]; do
  case "$1" in
    --runs) runs=$2; shift 2 ;;
    --startup-only) startup_only=1; shift ;;
    --window) mode=(); shift ;;
    *) echo "usage: $0 [--runs N]" >&2; exit 2 ;;
  esac
done
for built in "$program" "$minimal" "$benchmarks"; do
  [[ -x $built ]] || { echo "no $built: build it first (cmake --build build)" >&2; exit 1; }
done
for tool in jq rsvg-convert; do
  command -v "$tool" >/dev/null || { echo "$tool is needed (scripts/setup.sh installs it)" >&2; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
. bench/common.sh

failed=0
: >"$work/table"
# row MEASURE FIGURE UNIT BUDGET: BUDGET is "<= N" or "< N"; the figure passes or fails it.
row() {
  local verdict
  verdict=$(awk -v f="$2" -v op="${4%% *}" -v n="${4#* }" \
    'BEGIN {ok = (f != "" && f != "null") && (op == "<=" ? f + 0 <= n + 0 : f + 0 < n + 0); print ok ? "pass" : "FAIL"}')
  [[ $verdict == pass ]] || failed=1
  printf '%-58s %12s %-4s %12s %s\n' "$1" "${2:-none}" "$3" "$4" "$verdict" | tee -a "$work/table"
}


# --- 1. start-up ---------------------------------------------------------------------------
# Prints the medians of the game's and the minimal program's start-up, in ms, in the mode given.
measure_startup() {
  local i minimal_mode=(--headless)
  [[ ${#mode[@]} -gt 0 ]] || minimal_mode=(--vsync)  # the game presents in step with a window's display
  mkdir -p "$work/layers"
  for picture in Spot01_1 Spot01_2 Spot01_3 Spot01_4 Spot02_1 Spot02_2; do
    rsvg-convert -w 720 -h 720 "content/room/Textures/$picture.svg" -o "$work/layers/$picture.png"
  done
  : >"$work/game_start"; : >"$work/minimal_start"
  for ((i = 0; i < runs; i++)); do
    start "$work/start$i" --window 450x800
    ask idle
    ask stats
    field "$reply" title_first_drawn_ms >>"$work/game_start"
    stop
    "$minimal" "${minimal_mode[@]}" --window 450x800 "$work"/layers/*.png | awk '/^first_drawn_ms/ {print $2}' >>"$work/minimal_start"
  done
  echo "$(median <"$work/game_start") $(median <"$work/minimal_start")"
}
if ((startup_only)); then
  measure_startup
  exit 0
fi
echo "program: $program; $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ *//')"
echo
ratio_of() { awk -v g="$1" -v m="$2" 'BEGIN {printf "%.2f", g / m}'; }

echo "== start-up: the game and the minimal SDL program in turn, $runs runs each ==" >&2
read -r game_ms minimal_ms < <(measure_startup)
echo "start-up medians, headless: the game $game_ms ms, the minimal program $minimal_ms ms" >&2
if command -v xvfb-run >/dev/null; then
  read -r window_game_ms window_minimal_ms < <(SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1280x2600x24" \
    bench/budgets.sh --startup-only --window --runs "$runs")
  echo "start-up medians, in a window: the game $window_game_ms ms, the minimal program $window_minimal_ms ms" >&2
fi

# --- 2. a still page ------------------------------------------------------------------------
echo "== still pages, 10 s each ==" >&2
start "$work/still"
ask idle
still 10
title_repaints=$still_repaints title_cpu=$still_cpu
to_game_page
still 10
game_repaints=$still_repaints game_cpu=$still_cpu
stop

# --- 6. a fade over the six layers at 720 x 1280 ---------------------------------------------
echo "== a fade on the game page at 720 x 1280 ==" >&2
start "$work/fade" --window 720x1280
ask idle
to_game_page
fade
stop

# --- 3, 4, 5. the playthroughs ---------------------------------------------------------------
echo "== the playthrough, headless ==" >&2
bench/playthrough.sh --program "$program" --figures "$work/headless" >&2
echo "== the playthrough, headless, counting commits ==" >&2
bench/playthrough.sh --program "$program" --commits --figures "$work/commits" >&2
if command -v xvfb-run >/dev/null; then
  echo "== the playthrough in a window under Xvfb ==" >&2
  SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1280x2600x24" \
    bench/playthrough.sh --program "$program" --window --figures "$work/window" >&2
fi
figure() { awk -v k="$2" '$1 == k {print $2}' "$1"; }

# Both wait on the disk, whose speed comes and goes with what else writes: their repetitions are
# interleaved so that both see the same disk.
echo "== a flag written through against a bare SQLite commit ==" >&2
"$benchmarks" --benchmark_filter='^(BM_FlagSetterWrittenThrough|BareSqliteUpsertAndCommit/exclusive:1)' \
  --benchmark_repetitions=9 --benchmark_enable_random_interleaving=true \
  --benchmark_report_aggregates_only=true --benchmark_format=json \
  --benchmark_out="$work/store.json" --benchmark_out_format=json >/dev/null
median_us() { jq -r --arg n "$1" '.benchmarks[] | select(.aggregate_name == "median" and (.run_name | startswith($n))) | .real_time' "$work/store.json"; }
flag_us=$(median_us BM_FlagSetterWrittenThrough)
bare_us=$(median_us BareSqliteUpsertAndCommit/exclusive:1)
echo "write-through medians: a flag $flag_us us, a bare commit $bare_us us" >&2

# --- the table ------------------------------------------------------------------------------
echo
printf '%-58s %12s %-4s %12s %s\n' measure figure unit budget verdict
row "start-up to the title page / minimal SDL program (x)" "$(ratio_of "$game_ms" "$minimal_ms")" "" "<= 1.2"
if [[ -n ${window_game_ms-} ]]; then
  row "the same in a window (x)" "$(ratio_of "$window_game_ms" "$window_minimal_ms")" "" "<= 1.2"
fi
row "still title page: repaints in 10 s" "$title_repaints" "" "<= 0"
row "still title page: CPU" "$title_cpu" "%" "< 0.5"
row "still game page: repaints in 10 s" "$game_repaints" "" "<= 0"
row "still game page: CPU" "$game_cpu" "%" "< 0.5"
row "playthrough, headless: peak private memory" "$(figure "$work/headless" peak_private_kb)" "kB" "<= 65536"
if [[ -f $work/window ]]; then
  row "playthrough, window: peak private memory" "$(figure "$work/window" peak_private_kb)" "kB" "<= 65536"
  row "playthrough, window: peak resident memory" "$(figure "$work/window" peak_resident_kb)" "kB" "<= 153600"
else
  echo "(no xvfb-run: the window's memory is not measured)"
fi
row "player actions over one commit ($(figure "$work/commits" actions) actions)" \
  "$(figure "$work/commits" actions_over_one_commit)" "" "<= 0"
row "flag write-through / bare SQLite commit (x)" "$(awk -v f="$flag_us" -v b="$bare_us" 'BEGIN {printf "%.2f", f / b}')" "" "<= 1.5"
row "playthrough, headless --fast: wall time" "$(figure "$work/headless" wall_ms)" "ms" "< 10000"
row "fade at 720 x 1280 ($fade_layers of 6 layers drawn): median frame" "$fade_p50" "ms" "<= 16.7"
row "fade at 720 x 1280: p99 frame" "$fade_p99" "ms" "<= 16.7"
exit "$failed"
