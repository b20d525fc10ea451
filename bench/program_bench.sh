#!/usr/bin/env bash
# Measures the built program as a player runs it (not a test: nothing here passes or fails):
#   1. start-up: from the program's start to the first drawn title page, and to the page uncovered;
#   2. a static scene and no input for 10 s (the title page, then the game page): repaints,
#      frames run and CPU use (target: no repaint, under 0.5 % of one core);
#   3. frame times while the screen fades from the title page to the opening page, and while the
#      game page at 720 x 1280 fades over its six picture layers from one view to the next;
#   4. peak resident memory while playing through (a tour of taps over every direction of the
#      first spot and the close-ups they lead to, on the virtual clock).
#
#   bench/program_bench.sh [--window] [--program PATH] [--runs N]
#
# --window measures in a real window (a display is needed; presenting then waits for the
# display's refresh, which the frame times include); the default is --headless, SDL's software
# renderer drawing into memory.
set -euo pipefail
cd "$(dirname "$0")/.."

program=build/app/larkspur
runs=5
mode=(--headless)
while [[ $# -gt 0 ]]; do
  case "$1" in
    --window) mode=(); shift ;;
    --program) program=$2; shift 2 ;;
    --runs) runs=$2; shift 2 ;;
    *) echo "usage: $0 [--window] [--program PATH] [--runs N]" >&2; exit 2 ;;
  esac
done
[[ -x $program ]] || { echo "no program at $program: build it first (cmake --build build)" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

. bench/common.sh

echo "program: $program (${mode[*]:-window}), $(nproc) cores"
echo

echo "== start-up to the first drawn title page ($runs runs, a fresh data folder each) =="
: >"$work/first"; : >"$work/shown"
for ((i = 0; i < runs; i++)); do
  start "$work/start$i"
  ask idle
  ask stats
  field "$reply" title_first_drawn_ms >>"$work/first"
  field "$reply" title_shown_ms >>"$work/shown"
  stop
done
echo "first drawn:     median $(median <"$work/first") ms"
echo "fully uncovered: median $(median <"$work/shown") ms (the page fades in)"
echo

static_scene() {
  still 10
  printf "%-12s repaints %d, frames run %d, CPU %.3f %% of one core\n" "$1" "$still_repaints" "$still_frames" "$still_cpu"
}

echo "== 10 s of a static scene and no input =="
start "$work/static"
ask idle
static_scene "title page"
to_game_page
static_scene "game page"
stop
echo

echo "== frame times during a fade =="
start "$work/fade"
ask idle
ask stats
ask "click OnNewGameButtonClicked"; ask idle
ask stats
echo "title → opening page: $(field "$reply" repaints) frames drawn, mean $(field "$reply" mean) ms, p95 $(field "$reply" p95) ms, max $(field "$reply" max) ms"
stop
start "$work/fade720" --window 720x1280
ask idle
to_game_page
fade
echo "game page, 720 x 1280: $fade_frames frames drawn ($fade_layers of the six layers with a picture), median $fade_p50 ms, p99 $fade_p99 ms, max $fade_max ms"
stop
echo

echo "== peak resident memory while playing through (virtual clock) =="
mode_fast=(--fast)
coproc P { exec "$program" "${mode[@]}" "${mode_fast[@]}" --automation --data-dir "$work/tour" --lang en --region JP 2>>"$work/stderr"; }
ask idle
ask "click OnNewGameButtonClicked"; ask idle
ask "click OnNextButtonClicked"; ask idle
ask "key back"; ask idle
taps=0
for turn in 1 2 3 4; do
  for y in 60 160 260 360 460; do
    for x in 60 160 260 360 460; do
      ask "tap-scene $x $y"; ask idle
      ask "click OnButtonClicked 1"; ask idle   # a question: answer it
      ask "key back"; ask idle                  # a message, or back out of the close-up
      ask "key back"; ask idle
      taps=$((taps + 1))
    done
  done
  ask "click OnRightButtonClicked"; ask idle
done
ask stats
hwm=$(awk '/VmHWM/ {print $2, $3}' /proc/"$P_PID"/status)
# Private memory (not shared with other programs: heap, decoded pictures, the copied fonts) after the tour.
private=$(awk '/^Private_(Clean|Dirty):/ {kb += $2} END {print kb, "kB"}' /proc/"$P_PID"/smaps_rollup)
echo "$taps taps: peak resident $hwm, private $private; decoded pictures $(field "$reply" texture_bytes) bytes, rendered lines $(field "$reply" text_bytes) bytes"
stop
