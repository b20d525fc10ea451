#!/usr/bin/env bash
# Writes the room's picture list (every picture the game loads for the room, with its cooked size) to
# OUT, by default content/room/pictures.txt. Once that file exists the build insists that every listed
# picture has a source, so write it into content/room only when the room is drawn.
# Uses the build folder $LARKSPUR_BUILD_DIR (default: build).
set -euo pipefail
if [[ $# -gt 1 ]]; then
  echo "usage: tools/room-pictures.sh [OUT]" >&2
  exit 2
fi
root=$(cd "$(dirname "$0")/.." && pwd)
out=$(realpath -m -- "${1:-$root/content/room/pictures.txt}")
cd "$root"
build=${LARKSPUR_BUILD_DIR:-build}
[[ -f "$build/CMakeCache.txt" ]] || cmake -S . -B "$build" >/dev/null
cmake --build "$build" --target larkspur_contact_sheet -j "$(nproc)" >/dev/null
mkdir -p "$(dirname "$out")"
# Written beside and renamed, so the configure step never reads half a list.
"$build/tools/contact-sheet/larkspur_contact_sheet" pictures > "$out.part"
mv "$out.part" "$out"
echo "wrote $out: $(grep -vc '^#' "$out") pictures"
