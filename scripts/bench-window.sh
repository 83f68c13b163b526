#!/usr/bin/env bash
# Builds the release preset and runs the windowed benchmark (bench/window_bench.cpp) under Xvfb: the
# game played through scenarios/windowed-play.txt in a 1920x1080 window beside a minimal SDL2 + GLES2
# window, their frame intervals and peak memory side by side. Mesa's llvmpipe draws both. Extra
# arguments go to the benchmark: --seconds S plays only the script's first S seconds.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
ZUV_PACKAGES="xvfb xauth libgl1-mesa-dri libegl-mesa0" ensure_packages

cmake --preset release >/dev/null
cmake --build --preset release -j6 --target window_bench
echo "machine: $(nproc) cores; $(uptime)"
xvfb-run -a -s "-screen 0 1920x1080x24" build/release/bench/window_bench "$@"
