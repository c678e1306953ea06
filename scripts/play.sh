#!/usr/bin/env bash
# Installs what is missing, builds the game in release mode and starts it: the desktop window when
# there is a display, otherwise the headless runner (and it says so).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh

cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)"

desktop=build/release/apps/desktop/snorflets
headless=build/release/apps/runner/snorflets-headless
if [ -x "$desktop" ] && { [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; }; then
  exec "$desktop" "$@"
fi
if [ -x "$desktop" ]; then
  echo "play: no display here, so the game runs headless instead. With a display, run: $desktop"
else
  echo "play: the desktop program is not built yet, so the game runs headless."
fi
echo "play: $headless --seconds 10 --timeline -"
exec "$headless" --seconds 10 --timeline - "$@"
