# Shell helpers of the bench scripts (sourced): the program over its automation protocol, its CPU
# time, medians, and the measures more than one script takes. The caller sets $program, the array
# `mode` (--headless, or nothing for a window) and $work (a scratch folder).

# field JSON NAME: the first value of NAME in a one-line reply (a number, true, false or null).
field() { grep -o "\"$2\":[^,}]*" <<<"$1" | head -1 | cut -d: -f2; }

# start DATA [ARGS...]: starts the program with automation on the data folder DATA; sets P_PID.
start() {
  local data=$1; shift
  coproc P { exec "$program" "${mode[@]}" --automation --data-dir "$data" --lang en --region JP "$@" 2>>"$work/stderr"; }
}
# ask COMMAND: sends one command and sets $reply.
ask() {
  echo "$1" >&"${P[1]}"
  IFS= read -r reply <&"${P[0]}" || { echo "the program stopped answering at '$1'" >&2; cat "$work/stderr" >&2; exit 1; }
}
stop() {
  ask quit
  wait "$P_PID" || true
}

# CPU time of every thread of process $1, in nanoseconds.
cpu_ns() {
  local total=0 t
  for t in /proc/"$1"/task/*/schedstat; do total=$((total + $(cut -d' ' -f1 "$t"))); done
  echo "$total"
}
median() { sort -n | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2}'; }

# From the title page to the game page at the first spot, the start message closed.
to_game_page() {
  ask "click OnNewGameButtonClicked"; ask idle
  ask "click OnNextButtonClicked"; ask idle
  ask "key back"; ask idle
}

# still SECONDS: no input for SECONDS on the page shown; sets still_repaints, still_frames and
# still_cpu (per cent of one core, all threads).
still() {
  local before after
  ask stats
  before=$(cpu_ns "$P_PID")
  sleep "$1"
  after=$(cpu_ns "$P_PID")
  ask stats
  still_repaints=$(field "$reply" repaints)
  still_frames=$(field "$reply" frames)
  still_cpu=$(awk -v n=$((after - before)) -v s="$1" 'BEGIN {printf "%.3f", n / 1e7 / s}')
}

# fade: the game page turns round the first spot, a fade out and in over the page's six picture
# layers at each of the four turns; sets fade_frames, fade_p50, fade_p99, fade_max (ms of work
# per drawn frame) and fade_layers (how many of the six hold a picture where it starts).
fade() {
  ask state
  fade_layers=$(grep -o '"layers":\[[^]]*\]' <<<"$reply" | grep -o '"[A-Za-z0-9_]*"' | grep -vc '"layers"\|"Empty"' || true)
  ask stats
  local turn
  for turn in 1 2 3 4; do ask "click OnRightButtonClicked"; ask idle; done
  ask stats
  fade_frames=$(field "$reply" repaints)
  fade_p50=$(field "$reply" p50)
  fade_p99=$(field "$reply" p99)
  fade_max=$(field "$reply" max)
}
