#!/usr/bin/env bash
# Draws a preview sheet of a few room pictures into OUT.png, straight from their SVG sources and the
# style kit, without touching the build's asset folder: several people can preview at once.
#
#   scripts/preview-art.sh OUT.png Zoom03 Zoom03A Items/Carrot Hints/HintPuzzle03
#
# Names are the game's: StateImage names for scene pictures and overlays, Items/<item>, Hints/<hint>.
# An overlay is drawn over its faded base picture (when that is drawn yet). The sources are read from
# $LARKSPUR_CONTENT_DIR (default: content); the tools come from $LARKSPUR_BUILD_DIR (default: build).
set -euo pipefail
if [[ $# -lt 2 ]]; then
  echo "usage: scripts/preview-art.sh OUT.png NAME..." >&2
  exit 2
fi
fail() {
  echo "preview-art: $*" >&2
  exit 1
}

out=$(realpath -m -- "$1")
shift
root=$(cd "$(dirname "$0")/.." && pwd)
content=$(realpath -m -- "${LARKSPUR_CONTENT_DIR:-$root/content}")
cd "$root"
build=$(realpath -m -- "${LARKSPUR_BUILD_DIR:-build}")
cook=$build/tools/cook/larkspur_cook
sheet=$build/tools/contact-sheet/larkspur_contact_sheet

# The two tools are rebuilt only when missing or older than what they are built from, one caller at a
# time: two builds of the same targets in one build folder would step on each other's objects.
older_than() {  # TOOL FOLDER...: the tool is missing or a source in the folders is newer
  local tool=$1
  shift
  [[ ! -x $tool || -n $(find "$@" \( -name '*.cpp' -o -name '*.h' \) -newer "$tool" -print -quit) ]]
}
stale() {
  older_than "$cook" tools/cook || older_than "$sheet" tools/cook tools/contact-sheet core save scenes
}
if stale; then
  [[ -f $build/CMakeCache.txt ]] || fail "$build is not a configured build folder (run scripts/setup.sh)"
  lock=${TMPDIR:-/tmp}/larkspur-preview-$(printf %s "$build" | md5sum | cut -c1-16).lock
  exec 9>>"$lock"
  flock 9
  if stale; then
    echo "preview-art: building larkspur_cook and larkspur_contact_sheet in $build" >&2
    cmake --build "$build" --target larkspur_cook larkspur_contact_sheet -j "$(nproc)" >/dev/null 2>&1 ||
      fail "building the tools failed; see: cmake --build $build --target larkspur_cook larkspur_contact_sheet"
  fi
  flock -u 9
  exec 9>&-
fi

tmp=$(mktemp -d "${TMPDIR:-/tmp}/larkspur-preview.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
assets=$tmp/assets

# Composes one source with the kit and cooks it into the private asset folder, with the build's checks.
cook_picture() {
  local resource=$1 source=$content/room/$1.svg
  local composed=$tmp/composed/$1.svg part=$tmp/composed/$1.png.part
  "$cook" compose "$source" "$content/kit" "$composed" 2> "$tmp/error" ||
    fail "$(sed 's/^larkspur_cook: //' "$tmp/error" | head -n 1)"
  rsvg-convert --format=png --output="$part" "$composed" 2> "$tmp/error" ||
    fail "rsvg-convert cannot draw ${source#"$root"/}: $(head -n 1 "$tmp/error")"
  "$cook" picture "$composed" "$part" "$assets/$resource.png" 2> "$tmp/error" ||
    fail "$(sed 's/^larkspur_cook: //' "$tmp/error" | head -n 1)"
}

names=()
for name in "$@"; do
  where=$("$sheet" where "$name" 2> "$tmp/error") || fail "$(sed 's/^larkspur_contact_sheet: //' "$tmp/error" | head -n 1)"
  read -r resource _ _ base <<< "$where"
  [[ -f $content/room/$resource.svg ]] ||
    fail "$name has no source: ${content#"$root"/}/room/$resource.svg does not exist"
  cook_picture "$resource"
  if [[ -n $base && ! -f $assets/$base.png ]]; then
    if [[ -f $content/room/$base.svg ]]; then
      cook_picture "$base"
    else
      echo "preview-art: note: $name is shown without its base picture, ${base##*/} is not drawn yet" >&2
    fi
  fi
  names+=("$name")
done

list=$(IFS=,; echo "${names[*]}")
"$sheet" room "$assets" "$tmp/sheet.svg" --only "$list" >/dev/null
rsvg-convert --format=png --output="$out" "$tmp/sheet.svg"
echo "wrote $out"
