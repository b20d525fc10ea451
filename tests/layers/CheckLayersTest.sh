#!/usr/bin/env bash
# The layer check fails on a tree with one wrong-way include, and names the arrow, the rule and
# the include; the arrows that are allowed there pass unremarked.
set -uo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
out="$("$here/../../scripts/check-layers.sh" --root "$here/wrong-way")"
status=$?
fail() { echo "$1"; echo "--- the check said:"; echo "$out"; exit 1; }
[ "$status" -eq 1 ] || fail "expected exit status 1, got $status"
grep -qF "core -> save: vocabulary may not include save (core/Names.h:3 includes save/Saved.h)" <<<"$out" ||
  fail "the wrong arrow is not named with its include"
grep -qF "cycle: core -> save -> core" <<<"$out" || fail "the cycle it makes is not named"
grep -qF "  model -> core save" <<<"$out" || fail "the graph does not show the allowed arrows"
! grep -qE "^  (save|model) -> [a-z]+:" <<<"$out" || fail "an allowed arrow was reported as wrong"
echo "ok"
