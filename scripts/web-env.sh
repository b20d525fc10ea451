# Sourced by the web scripts: emscripten's environment for a build in $build.
# Emscripten builds library variants (wasm exceptions) into its cache on first use: a private copy
# of the system's cache keeps that inside the build folder.
if [[ ! -f "$build/emcache/.copied" ]]; then
  rm -rf "$build/emcache"
  cp -r "$(em-config CACHE)" "$build/emcache"
  rm -f "$build/emcache/cache.lock"
  touch "$build/emcache/.copied"
fi
export EM_CACHE=$build/emcache
# emcc's JavaScript tools need Debian's node modules (acorn) whichever node is on PATH.
[[ -d /usr/share/nodejs ]] && export NODE_PATH=/usr/share/nodejs
