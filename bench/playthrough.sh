#!/usr/bin/env bash
# Plays the whole game, from a new game to the ending page, with the known answers, through the
# automation protocol (app/AUTOMATION.md), and reports what that cost (not a test: the figures
# pass or fail nothing):
#   the wall time of the playthrough, the commands sent, the game time on the virtual clock, the
#   program's peak resident memory (VmHWM) and its peak private memory (Private_Clean +
#   Private_Dirty of smaps_rollup, sampled after every change of scene).
# Every step checks where the game stands afterwards; the first that does not land where it
# should stops the playthrough, named, and the script exits non-zero. It exits 0 only on the
# ending page.
#
#   bench/playthrough.sh [--window] [--program PATH] [--commits] [--figures FILE]
#
# --window plays in a real window (a display is needed); the default is --headless, SDL's
# software renderer drawing into memory. --commits counts the saved game's commits of every player
# action (the syncs of its log, seen from inside the program by build/bench's sync counter,
# preloaded); it costs a little wall time. --figures writes the figures to FILE, one
# "name value" a line, for bench/budgets.sh. The clock is always virtual (--fast), the game English
# in Japan, the saved game a fresh temporary folder. The replies are read by one jq that runs
# beside the program for the whole playthrough (a jq started per reply costs more than the
# program's answer).
set -euo pipefail
cd "$(dirname "$0")/.."

program=build/app/larkspur
sync_count=build/bench/liblarkspur_sync_count.so
mode=(--headless)
count_commits=0
figures=""
while [[ $# -gt 0 ]]; do
  case "$1" in
    --window) mode=(); shift ;;
    --program) program=$2; shift 2 ;;
    --commits) count_commits=1; shift ;;
    --figures) figures=$2; shift 2 ;;
    *) echo "usage: $0 [--window] [--program PATH] [--commits] [--figures FILE]" >&2; exit 2 ;;
  esac
done
[[ -x $program ]] || { echo "no program at $program: build it first (cmake --build build)" >&2; exit 1; }
if ((count_commits)); then
  [[ -f $sync_count ]] || { echo "no sync counter at $sync_count: build it first (cmake --build build)" >&2; exit 1; }
fi
command -v jq >/dev/null || { echo "jq is needed to read the program's replies (apt-get install jq)" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# --- talking to the program -----------------------------------------------------------------

commands=0       # every command sent, state and views queries and idles included
answer_us=0      # wall time spent waiting for replies, so the script's own share shows
step_name="start-up"
seen=""          # page and scene at the last state query
peak_private=0   # kB

# The step that went wrong: say which and why, show where the game stands, and stop.
fail() {
  echo "step '$step_name' failed: $1" >&2
  if [[ -n ${P_PID-} ]] && kill -0 "$P_PID" 2>/dev/null; then
    send state
    jq -c '{page, dialogs, message, scene, direction, history, items, selected, board,
      set: [.flags | to_entries[] | select(.value) | .key]}' <<<"$reply" >&2
  fi
  echo "the last commands:" >&2
  tail -n 8 "$work/log" | cut -c1-300 >&2 || true
  tail -n 20 "$work/stderr" >&2 || true
  exit 1
}
# One jq for the whole run: each line in is {"q": query, "a": [arguments], "r": reply}, each line
# out the query's answer, fields joined by the unit separator (an empty line when nothing matches).
read -r -d '' queries <<'JQ' || true
def line: map(tostring | gsub("\n"; " ")) | join("\u001f");
.a as $a | .r as $r | try (
  if .q == "look" then
    $r | [.page // "none", .scene, .direction, (.dialogs | join(" ")), (.message.text // ""), .selected,
      (.board.class // "none"), .animation, .time_ms, (.items | join(" ")),
      ([.flags | to_entries[] | select(.value) | .key] | join(" "))] | line
  elif .q == "centre" then
    [first($r.views[] | select(.path | endswith($a[0]))) | .rect | "\(.[0] + .[2] / 2) \(.[1] + .[3] / 2)"][0] // ""
  elif .q == "buttons" then [$r.board.buttons[].path] | line
  elif .q == "hands" then [$r.board.hands[].path] | line
  elif .q == "reading" then $r.board.hands[$a[0] | tonumber].reading | tostring
  elif .q == "slot" then $r.board.slots[$a[0] | tonumber] | tostring
  elif .q == "grip" then
    # The hands turn round the dial's centre (the pivot of any turned hand); each is gripped at
    # three quarters of its length, beyond the reach of the shorter hands drawn over it.
    [first($r.views[] | select(.pivot) | .pivot) as [$cx, $cy]
     | first($r.views[] | select(.path == $a[0]))
     | ((.size // [.rect[2], .rect[3]])[1] * 0.75) as $d
     | ((.rotation // 0) * 3.14159265 / 180) as $from | (($a[1] | tonumber) * 30 * 3.14159265 / 180) as $to
     | "\($cx + $d * ($from | sin)) \($cy - $d * ($from | cos)) \($cx + $d * ($to | sin)) \($cy - $d * ($to | cos))"][0] // ""
  else error("no query \(.q)") end
) catch "jq: \(.)"
JQ
mkfifo "$work/jq-in" "$work/jq-out"
jq --unbuffered -r -c "$queries" <"$work/jq-in" >"$work/jq-out" &
exec {to_jq}>"$work/jq-in" {from_jq}<"$work/jq-out"
# query NAME JSON [ARGUMENT...]: sets $answer (arguments are names and numbers, never quoted).
query() {
  local args=""
  (($# > 2)) && printf -v args '"%s",' "${@:3}"
  echo "{\"q\":\"$1\",\"a\":[${args%,}],\"r\":$2}" >&"$to_jq"
  IFS= read -r answer <&"$from_jq" || fail "jq stopped answering"
  [[ $answer != "jq: "* ]] || fail "$answer"
}

# Sends one command and sets $reply.
send() {
  local t0=${EPOCHREALTIME/./}
  commands=$((commands + 1))
  echo "$1" >&"${P[1]}"
  IFS= read -r reply <&"${P[0]}" || { P_PID=; fail "the program stopped answering at '$1'"; }
  answer_us=$((answer_us + ${EPOCHREALTIME/./} - t0))
  [[ $1 == state || $1 == views ]] || echo "$1 -> $reply" >>"$work/log"
}
# Sends one command that must succeed.
ask() {
  send "$1"
  [[ $reply == *'"ok":true'* ]] || fail "'$1' answered $reply"
}
# One action, then game time until the game has settled. With --commits, the commits it made:
# one at most, or two for the input that solves a board (the solution at once, then the way on
# when its sound has played, an action of the game's own).
act() {
  ((count_commits)) && syncs_before=$(syncs)
  ask "$1"
  ask idle
  if ((count_commits)); then count_action "$1"; fi
}
actions=0 commits=0 max_commits=0 over_budget=0 solved_before=0
count_action() {
  local made=$(($(syncs) - syncs_before)) allowed=1 solved=0 flag
  look
  for flag in $s_flags; do [[ $flag != SolvedPuzzle* ]] || solved=$((solved + 1)); done
  [[ $s_page != EndingPage ]] || solved=$((solved + 1))
  ((solved <= solved_before)) || allowed=2
  solved_before=$solved
  actions=$((actions + 1))
  commits=$((commits + made))
  ((made <= max_commits)) || max_commits=$made
  if ((made > allowed)); then
    over_budget=$((over_budget + 1))
    echo "  $made commits (at most $allowed): step '$step_name', '$1'" >>"$work/multi"
  fi
}
# Commits so far: syncs of the log less those of the database (a checkpoint syncs both).
syncs() {
  local sizes
  sizes=($(stat -c %s "$work/syncs.wal" "$work/syncs.db"))
  echo $((sizes[0] - sizes[1]))
}
# Reads the state: $st is the whole reply, the s_ variables the fields the steps check (one jq a
# query: its start-up costs more than the program's answer). Samples the private memory whenever
# the page or the scene has changed.
look() {
  send state
  st=$reply
  query look "$st"
  local items
  IFS=$'\x1f' read -r s_page s_scene s_direction s_dialogs s_message s_selected s_board s_animation \
    s_time_ms items s_flags <<<"$answer"
  read -r -a s_items <<<"$items"
  if [[ "$s_page $s_scene" != "$seen" ]]; then
    seen="$s_page $s_scene"
    local kb
    kb=$(awk '/^Private_(Clean|Dirty):/ {kb += $2} END {print kb}' /proc/"$P_PID"/smaps_rollup)
    if ((kb > peak_private)); then peak_private=$kb; fi
  fi
}
# Sets $slot to the slot of an item in the item bar, or to nothing.
slot_of() {
  local i
  slot=""
  for i in "${!s_items[@]}"; do [[ ${s_items[i]} == "$1" ]] && { slot=$i; return; }; done
}
# Sets $xy to the window point at the centre of a view, by its path or the path's end.
centre() {
  send views
  query centre "$reply" "$1"
  xy=$answer
}

# --- checks ---------------------------------------------------------------------------------

# expect_scene SCENE [DIRECTION]: the game page in SCENE, no dialog open.
expect_scene() {
  look
  [[ $s_page == GamePage ]] || fail "expected the game page, the page is $s_page"
  [[ $s_scene == "$1" ]] || fail "expected scene $1, the game is in $s_scene"
  if [[ -n ${2-} && $s_direction != "$2" ]]; then fail "expected $1 facing $2, it faces $s_direction"; fi
  [[ -z $s_dialogs ]] || fail "a dialog stayed open: $s_dialogs ${s_message:+($s_message)}"
}
expect_flag() {
  look
  [[ " $s_flags " == *" $1 "* ]] || fail "flag $1 is not set"
}
expect_board() {
  look
  [[ $s_board == "$1" ]] || fail "expected the board $1, the board is $s_board"
}
# A board's last input solved it: its flag is set or, for the last board, the game has ended
# (that solution shows the ending page instead of setting the flag).
expect_solved() {
  look
  [[ $s_page == EndingPage ]] || expect_flag "SolvedPuzzle$1"
}

# --- the kinds of step ----------------------------------------------------------------------

# half N: sets $half to N / 2, exactly.
half() { half=$(($1 / 2)); ((($1) % 2 == 0)) || half+=.5; }
tap_rect() {
  local x
  half $((2 * $1 + $3)); x=$half
  half $((2 * $2 + $4))
  act "tap-scene $x $half"
}
select_item() {
  look
  slot_of "$1"
  [[ -n $slot ]] || fail "item $1 is not in the item bar (${s_items[*]})"
  act "click OnItemButtonClicked $slot"
  look
  [[ $s_selected == "$1" ]] || fail "slot $slot selected $s_selected, not $1"
}

# new-game: from the title page through the opening page, closing the start message.
step_new_game() {
  ask idle
  look
  [[ $s_page == TitlePage ]] || fail "expected the title page, the page is $s_page"
  act "click OnNewGameButtonClicked"
  act "click OnNextButtonClicked"
  look
  [[ -n $s_message ]] || fail "expected the start message, the dialogs are [$s_dialogs]"
  act "key back"
  expect_scene Spot01 North
}
# turn DIRECTION: turns the spot's view with the arrows, the short way round.
step_turn() {
  local order=(North East South West) from=-1 to=-1 i
  look
  for i in 0 1 2 3; do
    [[ ${order[i]} == "$s_direction" ]] && from=$i
    [[ ${order[i]} == "$1" ]] && to=$i
  done
  ((from >= 0 && to >= 0)) || fail "cannot turn from $s_direction to $1"
  case $(((to - from + 4) % 4)) in
    1) act "click OnRightButtonClicked" ;;
    2) act "click OnRightButtonClicked"; act "click OnRightButtonClicked" ;;
    3) act "click OnLeftButtonClicked" ;;
  esac
  expect_scene "$s_scene" "$1"
}
# go SCENE X Y W H: taps the centre of a tap area and lands in SCENE.
step_go() {
  local to=$1; shift
  tap_rect "$@"
  expect_scene "$to"
}
# back SCENE: the back button, landing in SCENE.
step_back() {
  act "key back"
  expect_scene "$1"
}
# take ITEM X Y W H: picks up ITEM from a tap area and closes the picture of what was found.
step_take() {
  local item=$1; shift
  tap_rect "$@"
  look
  slot_of "$item"
  [[ -n $slot ]] || fail "the $item is not in the item bar (${s_items[*]})"
  [[ $s_dialogs == ImageDialog ]] || fail "expected the picture of the $item, the dialogs are [$s_dialogs]"
  act "key back"
  expect_scene "$s_scene"
}
# use ITEM FLAG X Y W H: selects ITEM in the item bar and taps a tap area with it; FLAG is set.
step_use() {
  local item=$1 flag=$2; shift 2
  select_item "$item"
  tap_rect "$@"
  expect_flag "$flag"
}
# switches NN TAPS...: taps each switch button of board NN as often as given; the board is solved.
step_switches() {
  local nn=$1 i=0 n path xy; shift
  expect_board "Puzzle${nn}View"
  local paths
  query buttons "$st"
  IFS=$'\x1f' read -r -a paths <<<"$answer"
  ((${#paths[@]} == $#)) || fail "board $nn has ${#paths[@]} buttons, the answer $#"
  for n in "$@"; do
    path=${paths[i]}
    centre "$path"
    [[ -n $xy ]] || fail "no view at $path"
    for ((; n > 0; n--)); do act "tap $xy"; done
    i=$((i + 1))
  done
  expect_solved "$nn"
}
# presses NN BUTTONS...: presses the plain buttons of board NN in order; the board is solved.
step_presses() {
  local nn=$1 b; shift
  expect_board "Puzzle${nn}View"
  for b in "$@"; do act "click @Button$b"; done
  expect_solved "$nn"
}
# dial HOURS...: drags each hand of the watch dial (board 04; the board's order: hour, minute,
# second) to its hour; the board is solved.
step_dial() {
  local i=0 h path gx gy tx ty
  expect_board Puzzle04View
  local paths
  query hands "$st"
  IFS=$'\x1f' read -r -a paths <<<"$answer"
  for h in "$@"; do
    path=${paths[i]}
    send views
    query grip "$reply" "$path" "$h"
    read -r gx gy tx ty <<<"$answer"
    [[ -n $ty ]] || fail "no view at $path"
    ask "press $gx $gy"
    ask "move $tx $ty"
    act "release $tx $ty"
    look
    if [[ $s_board == Puzzle04View ]]; then
      local reading
      query reading "$st" "$i"
      reading=$answer
      [[ $reading == "$h" ]] || fail "the hand $path reads $reading, not $h"
    fi
    i=$((i + 1))
  done
  expect_solved 04
}
# weights ITEM...: lays the ornaments on the slots of the weights board (board 13), left to
# right, each selected in the item bar first; the board is solved.
step_weights() {
  local n=0 item xy
  expect_board Puzzle13View
  for item in "$@"; do
    select_item "$item"
    centre "Puzzle13/Panel/Slots/Slot$n"
    [[ -n $xy ]] || fail "no slot $n on the weights board"
    act "tap $xy"
    look
    if [[ $s_board == Puzzle13View ]]; then
      local held
      query slot "$st" "$n"
      held=$answer
      [[ $held == "$item" ]] || fail "slot $n holds $held, not the $item"
    fi
    n=$((n + 1))
  done
  expect_solved 13
}
# run-mouse X Y W H: taps the wound mouse; it runs (a cut-scene of some ten seconds) and the
# game comes back to the tea room.
step_run_mouse() {
  tap_rect "$@"
  expect_flag RunMouse
  [[ $s_animation == None ]] || fail "the mouse's run still plays ($s_animation)"
  expect_scene Spot02
}
# ending: the ending page is shown.
step_ending() {
  look
  [[ $s_page == EndingPage ]] || fail "expected the ending page, the page is $s_page"
}

# --- the playthrough ------------------------------------------------------------------------

# The route, one step a line, shared with the browser test.
steps_file=bench/room-steps.txt

# Runs the table: each line's first word names its step_ function, the rest are its arguments;
# "#" starts a comment.
play() {
  local line n=0 words lines
  [[ -r $steps_file ]] || fail "no route at $steps_file"
  mapfile -t lines <"$steps_file"
  for line in "${lines[@]}"; do
    line=${line%%#*}
    [[ -z ${line// } ]] && continue
    read -r -a words <<<"$line"
    n=$((n + 1))
    step_name="$n: ${words[*]}"
    "step_${words[0]//-/_}" "${words[@]:1}"
  done
}

echo "program: $program (${mode[*]:-window})"
started=$(date +%s%N)
preload=()
if ((count_commits)); then
  : >"$work/syncs.wal"; : >"$work/syncs.db"; : >"$work/multi"
  preload=(env LD_PRELOAD="$(realpath "$sync_count")" LARKSPUR_SYNC_COUNT="$work/syncs")
fi
coproc P { exec "${preload[@]}" "$program" "${mode[@]}" --fast --automation --data-dir "$work/data" --lang en --region JP 2>>"$work/stderr"; }
play
finished=$(date +%s%N)
look
hwm=$(awk '/VmHWM/ {print $2, $3}' /proc/"$P_PID"/status)
ask quit
wait "$P_PID" || true

echo "reached the ending page"
awk -v ns=$((finished - started)) -v us=$answer_us \
  'BEGIN {printf "wall time:     %.2f s from the program'"'"'s start (%.2f s of it waiting for replies)\n", ns / 1e9, us / 1e6}'
echo "commands:      $commands (state and views queries and idles included)"
awk -v ms="$s_time_ms" 'BEGIN {printf "game time:     %.1f s\n", ms / 1000}'
echo "peak resident: $hwm (VmHWM)"
echo "peak private:  $peak_private kB (Private_Clean + Private_Dirty, the peak of the samples at each change of scene)"
if ((count_commits)); then
  echo "commits:       $commits in $actions player actions, at most $max_commits in one; $over_budget actions over one commit"
  cat "$work/multi"
fi
if [[ -n $figures ]]; then
  {
    echo "wall_ms $(((finished - started) / 1000000))"
    echo "peak_resident_kb ${hwm%% *}"
    echo "peak_private_kb $peak_private"
    if ((count_commits)); then
      echo "actions $actions"
      echo "commits $commits"
      echo "max_commits_per_action $max_commits"
      echo "actions_over_one_commit $over_budget"
    fi
  } >"$figures"
fi
