#!/usr/bin/env bash
# Builds the game and its assets, then plays it in a window. Without a display it says so and makes an
# offscreen run that writes screenshots instead. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
ensure_packages

cmake --preset release >/dev/null
cmake --build --preset release

build=build/release
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    exec "$build/scenarios/zuv_demo" "$@"
fi
echo "No display found: running offscreen instead."
exec "$build/scenarios/zuv_demo" "$@"
