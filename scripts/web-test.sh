#!/usr/bin/env bash
# Builds the web page (scripts/web.sh) and plays it in headless Chromium (tests/web/browser_test.mjs):
# new game, a close-up, back, a solved board, reload, continue, then the whole game to the ending
# page and a reload after it, at a phone's size with touch.
# The screenshots are left in build-web/screens/ to look at.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/web.sh
# Emscripten 3.1.6 loads its wasm with fetch when node has one, which fails on a file path.
node --no-experimental-fetch build-web/game/app-web/larkspur_web_compat_test.js
rm -rf build-web/screens
# Node 20 has WebSocket behind a flag.
node_flags=()
if ! node -e 'if (typeof WebSocket === "undefined") process.exit(1)' 2>/dev/null; then node_flags+=(--experimental-websocket); fi
node "${node_flags[@]}" tests/web/browser_test.mjs build-web/site build-web/screens
