#!/usr/bin/env bash
# Builds the web build's libraries (SDL2, SDL2_image, FreeType, SDL2_ttf, SDL2_mixer, SQLite) for
# emscripten from Debian's source packages, into PREFIX. Each library is rebuilt only when its
# source version or its build options changed; emscripten's own ports (which download) are unused.
#   scripts/web-deps.sh BUILD_DIR      (libraries in BUILD_DIR/deps/prefix)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(mkdir -p "$1" && cd "$1" && pwd)
deps=$build/deps
prefix=$deps/prefix
jobs=${LARKSPUR_JOBS:-4}
mkdir -p "$prefix/stamps" "$deps/work"
# shellcheck source=scripts/web-env.sh
source "$root/scripts/web-env.sh"

"$root/scripts/web-sources.sh" "$deps/apt" "$deps/src" libsdl2 libsdl2-image libsdl2-ttf libsdl2-mixer freetype sqlite3

# The .dsc of a source package, newest version first.
dsc_of() { ls -1 "$deps/src/$1"_*.dsc | sort -V | tail -n 1; }

# Unpacks a source package with Debian's patches applied; prints the folder.
unpack() {
  local dsc=$1 dir
  dir=$deps/work/$(basename "$dsc" .dsc)
  if [[ ! -d "$dir" ]]; then
    rm -rf "$dir.tmp"
    # The .dsc must carry a valid signature of a Debian developer (debian-keyring).
    dpkg-source --require-valid-signature --no-copy -x "$dsc" "$dir.tmp" >&2
    mv "$dir.tmp" "$dir"
  fi
  echo "$dir"
}

# Builds one CMake project unless the stamp says this version was built with these options.
cmake_dep() {
  local name=$1 package=$2
  shift 2
  local dsc key src
  dsc=$(dsc_of "$package")
  key="$(basename "$dsc") $* $(emcc --version | head -n 1)"
  if [[ -f "$prefix/stamps/$name" && "$(cat "$prefix/stamps/$name")" == "$key" ]]; then return; fi
  echo "web-deps: building $name from $(basename "$dsc")"
  src=$(unpack "$dsc")
  rm -rf "$deps/work/$name-build"
  emcmake cmake -S "$src" -B "$deps/work/$name-build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF "$@" >"$deps/work/$name-configure.log" 2>&1 ||
    { tail -n 30 "$deps/work/$name-configure.log"; exit 1; }
  cmake --build "$deps/work/$name-build" -j "$jobs" >"$deps/work/$name-build.log" 2>&1 ||
    { tail -n 30 "$deps/work/$name-build.log"; exit 1; }
  cmake --install "$deps/work/$name-build" >/dev/null
  echo "$key" >"$prefix/stamps/$name"
}

# The game's flags reach into the libraries' objects: wasm exceptions, no threads.
export CFLAGS="-O2 -fwasm-exceptions"
export CXXFLAGS="-O2 -fwasm-exceptions"

cmake_dep sdl2 libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF -DSDL_PTHREADS=OFF
cmake_dep sdl2-image libsdl2-image -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
  -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_PNG_SAVE=ON -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_BMP=OFF \
  -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF \
  -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF
cmake_dep freetype freetype -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
cmake_dep sdl2-ttf libsdl2-ttf -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF
cmake_dep sdl2-mixer libsdl2-mixer -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
  -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_WAVE=ON -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
  -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_WAVPACK=OFF -DSDL2MIXER_GME=OFF

# SQLite's source package has no amalgamation: its own build makes one, natively, then emcc
# compiles that single file.
sqlite_flags="-O2 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_THREADSAFE=0 -DSQLITE_DEFAULT_WAL_SYNCHRONOUS=2"
dsc=$(dsc_of sqlite3)
key="$(basename "$dsc") $sqlite_flags $(emcc --version | head -n 1)"
if [[ ! -f "$prefix/stamps/sqlite3" || "$(cat "$prefix/stamps/sqlite3")" != "$key" ]]; then
  echo "web-deps: building sqlite3 from $(basename "$dsc")"
  src=$(unpack "$dsc")
  if [[ ! -f "$src/sqlite3.c" ]]; then
    (cd "$src" && env -u CFLAGS -u CXXFLAGS ./configure --disable-tcl >"$deps/work/sqlite3-configure.log" 2>&1 &&
      make sqlite3.c >"$deps/work/sqlite3-amalgamation.log" 2>&1) ||
      { tail -n 30 "$deps/work/sqlite3-amalgamation.log" 2>/dev/null || tail -n 30 "$deps/work/sqlite3-configure.log"; exit 1; }
  fi
  mkdir -p "$prefix/include" "$prefix/lib/pkgconfig" "$deps/work/sqlite3-build"
  # shellcheck disable=SC2086
  emcc $sqlite_flags -c "$src/sqlite3.c" -o "$deps/work/sqlite3-build/sqlite3.o"
  rm -f "$prefix/lib/libsqlite3.a"
  emar rcs "$prefix/lib/libsqlite3.a" "$deps/work/sqlite3-build/sqlite3.o"
  cp "$src/sqlite3.h" "$src/sqlite3ext.h" "$prefix/include/"
  version=$(sed -n 's/^#define SQLITE_VERSION *"\(.*\)"/\1/p' "$src/sqlite3.h")
  cat >"$prefix/lib/pkgconfig/sqlite3.pc" <<PC
prefix=$prefix
libdir=\${prefix}/lib
includedir=\${prefix}/include
Name: SQLite
Description: SQL database engine
Version: $version
Libs: -L\${libdir} -lsqlite3
Cflags: -I\${includedir}
PC
  echo "$key" >"$prefix/stamps/sqlite3"
fi

# nlohmann/json is header-only: Debian's own package's headers and CMake files serve as they are,
# from the prefix so that no other system header comes into the web build.
if [[ ! -f "$prefix/share/cmake/nlohmann_json/nlohmann_jsonConfig.cmake" ||
      /usr/share/cmake/nlohmann_json/nlohmann_jsonConfig.cmake -nt "$prefix/share/cmake/nlohmann_json/nlohmann_jsonConfig.cmake" ]]; then
  mkdir -p "$prefix/include" "$prefix/share/cmake"
  rm -rf "$prefix/include/nlohmann" "$prefix/share/cmake/nlohmann_json"
  cp -r /usr/include/nlohmann "$prefix/include/"
  cp -r /usr/share/cmake/nlohmann_json "$prefix/share/cmake/"
fi
