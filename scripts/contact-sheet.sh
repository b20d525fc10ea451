#!/usr/bin/env bash
# Draws a contact sheet of the cooked art into OUT.png: the room's scene pictures with their tap areas
# (the default), or the interface art ("ui"). Uses the build folder $LARKSPUR_BUILD_DIR (default: build).
set -euo pipefail
if [[ $# -lt 1 || $# -gt 2 || ( $# -eq 2 && "$2" != room && "$2" != ui ) ]]; then
  echo "usage: scripts/contact-sheet.sh OUT.png [room|ui]" >&2
  exit 2
fi
out=$1
kind=${2:-room}
cd "$(dirname "$0")/.."
build=${LARKSPUR_BUILD_DIR:-build}
[[ -f "$build/CMakeCache.txt" ]] || cmake -S . -B "$build" >/dev/null
cmake --build "$build" --target larkspur_contact_sheet larkspur_assets -j "$(nproc)" >/dev/null
assets=$(sed -n 's/^LARKSPUR_ASSET_DIR:INTERNAL=//p' "$build/CMakeCache.txt")
svg=$(mktemp --suffix=.svg)
trap 'rm -f "$svg"' EXIT
if [[ $kind == ui ]]; then
  "$build/tools/contact-sheet/larkspur_contact_sheet" ui "$assets" content/ui/pictures.txt "$svg"
else
  "$build/tools/contact-sheet/larkspur_contact_sheet" room "$assets" "$svg"
fi
cd - >/dev/null
rsvg-convert --format=png --output="$out" "$svg"
echo "wrote $out"
