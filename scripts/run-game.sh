#!/usr/bin/env bash
# Builds the game and its assets, then plays it in a window. Without a display it says so and makes an
# offscreen run through the front-end instead, writing screenshots into out/offscreen/. Extra arguments
# go to the game (see engine/backends/desktop/include/e2d/desktop/Runner.h).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
ensure_packages

cmake --preset release >/dev/null
cmake --build --preset release

game=build/release/proj.desktop/zuvelin
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    exec "$game" "$@"
fi
mkdir -p out/offscreen
sed 's|docs/screenshots/|out/offscreen/|' scenarios/frontend-tour.txt > out/offscreen/tour.txt
echo "No display found: playing the front-end offscreen; screenshots go to $(pwd)/out/offscreen/"
"$game" --headless --size 1920x1080 --data-dir out/offscreen/data --script out/offscreen/tour.txt "$@"
ls out/offscreen/*.png
