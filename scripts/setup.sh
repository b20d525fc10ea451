#!/usr/bin/env bash
# Installs the Debian packages the game needs to build, test and run, where they are missing;
# packages named as arguments too (the fuzzing script's compiler).
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libsqlite3-dev sqlite3 nlohmann-json3-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  librsvg2-bin libpng-dev
)
extra_file="$(dirname "$0")/packages.txt"
if [[ -f "$extra_file" ]]; then
  while read -r pkg; do [[ -n "$pkg" && "$pkg" != \#* ]] && packages+=("$pkg"); done <"$extra_file"
fi

packages+=("$@")

missing=()
for pkg in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$pkg")
  fi
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing: ${missing[*]}"
if [[ $(id -u) -eq 0 ]]; then sudo=(); else sudo=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
