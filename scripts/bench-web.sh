#!/usr/bin/env bash
# Prints the web build's figures beside the desktop build's (bench/web_bench.js): download sizes, time
# to the first frame and to the main menu, frame time in a level.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build-web.sh
(cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
NODE_PATH="$PWD/tests/web/node_modules" node bench/web_bench.js
