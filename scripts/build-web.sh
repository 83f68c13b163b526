#!/usr/bin/env bash
# Builds the web version into build/web (page in build/web/proj.web): the asset tree from the native
# release build, pugixml, libpng and zlib from Debian's sources, the game with Debian's Emscripten.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
ensure_packages
ensure_web_packages

# The asset generator is a native program: its tree is packed for the browser as it is.
cmake --preset release >/dev/null
cmake --build --preset release --target zuv_resources zuvelin ${ZUV_JOBS:+-j$ZUV_JOBS}

scripts/web-sources.sh build/web-sources
# Debian's Node.js from NodeSource does not look in Debian's own module folder, which Emscripten needs.
export NODE_PATH=/usr/share/nodejs
if [ ! -f build/web/build.ninja ]; then
    emcmake cmake -S . -B build/web -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DZUV_THIRD_PARTY_SOURCES="$PWD/build/web-sources" -DZUV_WEB_ASSET_DIR="$PWD/build/release/assets" >/dev/null
fi
cmake --build build/web ${ZUV_JOBS:+-j$ZUV_JOBS}
