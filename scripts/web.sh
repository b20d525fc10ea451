#!/usr/bin/env bash
# Builds the game as a web page into build-web/site/: index.html, larkspur.js and .wasm, the
# asset packs and the privacy pages. The libraries come from Debian's source packages
# (scripts/web-deps.sh), the assets from a native build's cook (fonts cut to the characters the
# game's texts use, sounds as Ogg Vorbis). Everything is cached in build-web/; a second run
# rebuilds only what changed. Serve the folder over HTTP (python3 -m http.server -d build-web/site).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
scripts/setup.sh
build=$root/build-web
jobs=${LARKSPUR_JOBS:-4}
mkdir -p "$build"

scripts/web-deps.sh "$build"
# shellcheck source=scripts/web-env.sh
source scripts/web-env.sh
prefix=$build/deps/prefix

# The cooked assets, from a native build of the asset target alone.
cmake -S . -B "$build/host" -G Ninja -DCMAKE_BUILD_TYPE=Release -DLARKSPUR_TESTS=OFF -DLARKSPUR_BENCHMARKS=OFF >/dev/null
cmake --build "$build/host" --target larkspur_assets -j "$jobs" >"$build/host-build.log" 2>&1 ||
  { tail -n 30 "$build/host-build.log"; exit 1; }

# The program.
PKG_CONFIG_LIBDIR=$prefix/lib/pkgconfig emcmake cmake -S . -B "$build/game" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DLARKSPUR_TESTS=OFF -DLARKSPUR_BENCHMARKS=OFF -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" >/dev/null
cmake --build "$build/game" -j "$jobs"

# The site.
site=$build/site
mkdir -p "$site"
python3 scripts/web-assets.py "$build/host/assets" "$build/assets-cache" "$site"
for f in larkspur.js larkspur.wasm; do cp -p "$build/game/app-web/$f" "$site/$f"; done
cp -p app-web/index.html "$site/index.html"
python3 scripts/web-assets.py --size "$site"
